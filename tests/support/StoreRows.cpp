/*
 * Opens the store anew for each call, runs the query and flattens each row into one string, so
 * that the columns 1, NULL and x give "1||x".
 */
#include "support/StoreRows.h"

#include "store/CppSQLite3DB.h"

namespace vizo::test {

std::vector<std::string> QueryRows(const std::filesystem::path& store, std::u16string_view sql) {
  CppSQLite3DB db;
  db.open(store);
  std::vector<std::string> rows;
  for (auto query = db.execQuery(sql); !query.eof(); query.nextRow()) {
    std::string row;
    for (int column = 0; column < query.numFields(); ++column)
      row += (column ? "|" : "") + query.fieldValueUtf8(column);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vizo::test
