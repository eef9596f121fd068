#pragma once
// How the store layer treats the user while it works on a card's store files.

#include <chrono>
#include <functional>
#include <string>

#include "store/CppSQLite3DB.h"

namespace vizo {

struct StoreAccess {
  // The longest one operation (opening a recording's store, one change, one folder's stamp)
  // waits for another program that holds a lock on the file.
  std::chrono::milliseconds lockWait = CppSQLite3DB::kDefaultLockWait;
  // The longest one statement may work on a store file (see CppSQLite3DB).
  std::chrono::milliseconds statementLimit = CppSQLite3DB::kDefaultStatementLimit;
  // Told, in a sentence, what the user should know while it happens: a wait for a lock, a
  // damaged file set aside. Calls are never made at the same time, but may come from the
  // scan's worker threads; the window hands them on to its own thread.
  std::function<void(const std::string&)> notice;
};

}  // namespace vizo
