#pragma once

#include <string>

struct sqlite3;

namespace vizo {

// The connection's latest error message, as SQLite words it (empty without a connection).
std::u16string ConnectionError(sqlite3* db);

}  // namespace vizo
