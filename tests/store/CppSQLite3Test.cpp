/*
 * Checks the C++ layer over SQLite: opening files, running statements, reading rows and turning
 * errors into exceptions with a fixed message format. Most tests use a fixture with a small table
 * in a file of its own; the others open their own database, or none, because the opening itself is
 * under test. Errors are caught through Thrown, so that code and text can be compared afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "store/CppSQLite3DB.h"
#include "store/CppSQLite3Exception.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

// Runs fn and returns the exception it threw; fails the test when nothing is thrown.
template <typename Fn>
CppSQLite3Exception Thrown(Fn&& fn) {
  try {
    fn();
  } catch (const CppSQLite3Exception& error) {
    return error;
  }
  // ADD_FAILURE records the failure but does not leave the function, so a value must still be
  // returned. Its code 0 matches none of the codes the tests expect.
  ADD_FAILURE() << "no exception";
  return CppSQLite3Exception(0);
}

class SQLiteLayerTest : public testing::Test {
 protected:
  // The second row holds NULL for the tests of empty fields. The returned queries are dropped at
  // once, so these statements must have run by the time execQuery returns.
  void SetUp() override {
    db_.open(dir_.path() / "info");
    db_.execQuery(u"CREATE TABLE t ( a VARCHAR(4), b VARCHAR(4) )");
    db_.execQuery(u"INSERT INTO t VALUES ('1', 'x')");
    db_.execQuery(u"INSERT INTO t VALUES ('2', NULL)");
  }
  // Members are destroyed in reverse order, so the database goes before the directory that holds
  // its file.
  test::TempDir dir_;
  CppSQLite3DB db_;
};

struct MessageCase {
  int code;
  const char* detail;
  const char16_t* message;
};

class ExceptionMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ExceptionMessageTest, NameCodeAndDetail) {
  const CppSQLite3Exception error(GetParam().code, GetParam().detail);
  EXPECT_EQ(error.errorCode(), GetParam().code);
  EXPECT_EQ(error.errorMessage(), GetParam().message);
  const CppSQLite3Exception copy = error;  // copies own their message
  EXPECT_EQ(copy.errorMessage(), GetParam().message);
}

// Codes the layer has no name for, such as 26 and -3, read UNKNOWN_ERROR but keep their number and
// detail. A null detail gives the same empty ending as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Codes, ExceptionMessageTest,
    testing::Values(MessageCase{1000, "Database not open", u"CPPSQLITE_ERROR[1000]: Database not open"},
                    MessageCase{1, "no such table: t", u"SQLITE_ERROR[1]: no such table: t"},
                    MessageCase{26, "file is not a database", u"UNKNOWN_ERROR[26]: file is not a database"},
                    MessageCase{101, nullptr, u"SQLITE_DONE[101]: "}, MessageCase{25, "", u"SQLITE_RANGE[25]: "},
                    MessageCase{-3, "x", u"UNKNOWN_ERROR[-3]: x"}),
    test::NameBy([](const MessageCase& c) { return "code " + std::to_string(c.code); }));

TEST(SQLiteLayer, ClosedDatabaseRefusesStatements) {
  CppSQLite3DB db;
  const auto error = Thrown([&] { db.execQuery(u"begin"); });
  EXPECT_EQ(error.errorCode(), 1000);
  EXPECT_EQ(error.errorMessage(), u"CPPSQLITE_ERROR[1000]: Database not open");
}

TEST_F(SQLiteLayerTest, RowsFieldsAndEnd) {
  auto query = db_.execQuery(u"SELECT * FROM t ORDER BY a");
  EXPECT_EQ(query.numFields(), 2);
  ASSERT_FALSE(query.eof());
  EXPECT_EQ(query.fieldValue(1), u"x");
  query.nextRow();
  EXPECT_EQ(query.fieldValue(1), u"");  // NULL reads as empty text
  query.nextRow();
  EXPECT_TRUE(query.eof());
}

TEST_F(SQLiteLayerTest, FieldIndexOutOfRange) {
  auto query = db_.execQuery(u"SELECT a FROM t");
  // The query has one column, so -1 and 1 are the nearest indexes on either side of the valid 0.
  for (int column : {-1, 1}) {
    const auto error = Thrown([&] { query.fieldValue(column); });
    EXPECT_EQ(error.errorCode(), 1000);
    EXPECT_EQ(error.errorMessage(), u"CPPSQLITE_ERROR[1000]: Invalid field index requested");
  }
}

// The end is known right after execQuery, without a call of nextRow, since the first step has
// already been made.
TEST_F(SQLiteLayerTest, StatementWithoutRowsIsAtEnd) {
  auto query = db_.execQuery(u"SELECT * FROM t WHERE a = ?1", {u"9"});
  EXPECT_TRUE(query.eof());
}

TEST_F(SQLiteLayerTest, MovedQueryLeavesTheSourceEmpty) {
  CppSQLite3Query source = db_.execQuery(u"SELECT * FROM t");
  // The target already holds a statement with one column, so the count of 2 below shows that the
  // move replaced it.
  CppSQLite3Query target = db_.execQuery(u"SELECT a FROM t");
  target = std::move(source);
  EXPECT_EQ(target.numFields(), 2);
  EXPECT_FALSE(source.hasStatement());
  const auto error = Thrown([&] { source.eof(); });
  EXPECT_EQ(error.errorMessage(), u"CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
  EXPECT_NO_THROW(source.finalize());  // nothing left to finalise
  EXPECT_FALSE(target.eof());
}

TEST_F(SQLiteLayerTest, SqlErrorsCarrySqliteText) {
  const auto error = Thrown([&] { db_.execQuery(u"SELECT * FROM missing"); });
  EXPECT_EQ(error.errorCode(), 1);
  EXPECT_EQ(error.errorMessage(), u"SQLITE_ERROR[1]: no such table: missing");
}

// The text would end the statement and drop the table if it were pasted into the SQL. Bound to ?2
// it stays data, and the select afterwards shows that the table is still there.
TEST_F(SQLiteLayerTest, BoundValuesAreNeverSql) {
  const std::u16string hostile = u"'); DROP TABLE t; --";
  db_.execQuery(u"INSERT INTO t VALUES (?1, ?2)", {u"3", hostile});
  auto query = db_.execQuery(u"SELECT b FROM t WHERE a = ?1", {u"3"});
  EXPECT_EQ(query.fieldValue(0), hostile);
}

TEST_F(SQLiteLayerTest, NonAsciiTextRoundTrips) {
  // The middle character lies outside the basic plane and takes two UTF-16 units, so a conversion
  // that handles single units would break it.
  const std::u16string text = u"메모 \U0001F697 Привет";
  db_.execQuery(u"INSERT INTO t VALUES ('4', ?1)", {text});
  EXPECT_EQ(db_.execQuery(u"SELECT b FROM t WHERE a = '4'").fieldValue(0), text);
}

// A statement that would never end is stopped at its limit, and the connection goes on.
TEST_F(SQLiteLayerTest, EndlessStatementsStopAtTheirLimit) {
  db_.setStatementLimit(std::chrono::milliseconds(200));
  const auto started = std::chrono::steady_clock::now();
  const CppSQLite3Exception error = Thrown([&] {
    db_.execQuery(u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");
  });
  // The bound is far above the limit of 200 ms so that a slow machine does not fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  // 9 is SQLite's code for an interrupted statement.
  EXPECT_EQ(error.errorCode(), 9);
  EXPECT_NE(error.detailUtf8().find("no answer within 0.2 seconds"), std::string::npos) << error.errorMessageUtf8();
  EXPECT_EQ(db_.execQuery(u"SELECT count(*) FROM t").fieldValueUtf8(0), "2");
}

TEST(SQLiteLayer, NewFilesAreUtf16Databases) {
  test::TempDir dir;
  CppSQLite3DB db;
  db.open(dir.path() / "info");
  // SQLite uses the machine's own byte order here, so this text holds on little-endian machines.
  EXPECT_EQ(db.execQuery(u"PRAGMA encoding").fieldValue(0), u"UTF-16le");
}

TEST(SQLiteLayer, NotADatabaseIsCode26) {
  test::TempDir dir;
  CppSQLite3DB db;
  // Opening succeeds even on garbage, because SQLite reads the file's header only when the first
  // statement needs it; the error therefore comes from the select.
  db.open(dir.WriteFile("info", std::string(4096, 'x')));
  const auto error = Thrown([&] { db.execQuery(u"SELECT * FROM t"); });
  EXPECT_EQ(error.errorCode(), 26);
  EXPECT_EQ(error.errorMessage(), u"UNKNOWN_ERROR[26]: file is not a database");
}

TEST(SQLiteLayer, UnopenablePathsThrow) {
  test::TempDir dir;
  CppSQLite3DB db;
  // SQLite creates a missing file but not a missing folder, so the open fails with 14, its code
  // for a file that cannot be opened.
  EXPECT_EQ(Thrown([&] { db.open(dir.path() / "missing/info"); }).errorCode(), 14);
  // A name that is not UTF-8 cannot be given to the UTF-16 interface; it must not open a
  // file under some other name instead.
  EXPECT_EQ(Thrown([&] { db.open(dir.path() / "bad\xFF/info"); }).errorCode(), 14);
  EXPECT_FALSE(db.isOpen());
}

}  // namespace
}  // namespace vizo
