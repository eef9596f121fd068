#pragma once
// A small INI file editor in the manner of the Windows private-profile calls: reading a key
// trims the value and drops surrounding quotes; writing a key changes only its own line (or
// adds it, and its section, when missing) and keeps every other line of the file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vizo {

class IniFile {
 public:
  // The file's lines; a missing or unreadable file reads as empty.
  static IniFile Load(const std::filesystem::path& file);

  // The value of key in section (names compared without regard to ASCII case; the first
  // section and key of a name win), or nothing when either is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  void Set(std::string_view section, std::string_view key, std::string_view value);

  // Writes the file through a temporary file beside it, creating its folder when missing.
  bool Save(const std::filesystem::path& file) const;

  std::string Text() const;

 private:
  struct Span {
    std::size_t header;  // line index of "[section]"
    std::size_t end;     // one past the last line of the section
  };
  std::optional<Span> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Span& span, std::string_view key) const;

  std::vector<std::string> lines_;
  std::string lineEnd_ = "\n";
};

}  // namespace vizo
