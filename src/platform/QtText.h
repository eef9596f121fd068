#pragma once
// Conversions between the core's UTF-8 std::string / std::filesystem::path and Qt text.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace vizo {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }
inline QString PathToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
inline std::filesystem::path QStringToPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

}  // namespace vizo
