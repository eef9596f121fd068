#pragma once
// The error every call of the SQLite access layer throws.

#include <string>

namespace vizo {

class CppSQLite3Exception {
 public:
  // The layer's own error code, for misuse it detects before SQLite is asked.
  static constexpr int kCppSQLiteError = 1000;

  CppSQLite3Exception(int errorCode, std::u16string_view detail);
  CppSQLite3Exception(int errorCode, const char* detail = nullptr);
  virtual ~CppSQLite3Exception() = default;
  CppSQLite3Exception(const CppSQLite3Exception&) = default;
  CppSQLite3Exception& operator=(const CppSQLite3Exception&) = default;

  int errorCode() const { return errorCode_; }
  // "<code name>[<code>]: <detail>", e.g. "SQLITE_ERROR[1]: no such table: t".
  const std::u16string& errorMessage() const { return message_; }
  std::string errorMessageUtf8() const;
  // The detail alone, without the code's name and number (empty when there was none).
  std::string detailUtf8() const;

  static const char* errorCodeAsString(int errorCode);

 private:
  int errorCode_;
  std::u16string message_;
};

}  // namespace vizo
