/*
 * Holds an INI file as its list of lines and edits single lines in place, so comments, blank lines
 * and order survive a load, a change and a save. Get and Set both find the section's span first
 * and then the key within it. Changes stay in memory until Save writes the joined lines out.
 */
#include "app/IniFile.h"

#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/FileText.h"
#include "platform/TextTrim.h"

namespace vizo {
namespace {

// Folds only A to Z, whatever the locale; other bytes, such as UTF-8 letters, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line, or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimWhiteSpace(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the bracket is ignored: "[ Main ] x" gives "Main".
  return TrimWhiteSpace(line.substr(1, close - 1));
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& file) {
  IniFile ini;
  const auto read = ReadFileText(file);
  if (!read) return ini;
  const std::string& text = *read;
  // A single CRLF anywhere makes Text() end every line with CRLF.
  if (text.find("\r\n") != std::string::npos) ini.lineEnd_ = "\r\n";
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines_.push_back(std::move(line));
    // A final newline adds no empty line: "a\nb" and "a\nb\n" both load as two lines.
    start = end + 1;
  }
  return ini;
}

std::optional<IniFile::Span> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (!name || !SameName(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    // The end is exclusive. The first section of that name wins; a later duplicate is not
    // searched.
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const Span& span, std::string_view key) const {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const std::string_view line = lines_[i];
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = TrimWhiteSpace(line.substr(0, equals));
    if (!name.empty() && name.front() != ';' && SameName(name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  const auto at = FindKey(*span, key);
  if (!at) return std::nullopt;
  const std::string_view line = lines_[*at];
  // Splits at the first '=', so "k=a=b" yields "a=b".
  std::string_view value = TrimWhiteSpace(line.substr(line.find('=') + 1));
  // The size check keeps a lone quote from counting as its own closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  const auto span = FindSection(section);
  if (!span) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
    return;
  }
  if (const auto at = FindKey(*span, key)) {
    // The whole line is replaced, with any spacing or quotes it had.
    lines_[*at] = std::move(line);
    return;
  }
  // After the section's last non-blank line, so a blank line before the next section stays.
  std::size_t insertAt = span->end;
  while (insertAt > span->header + 1 && TrimWhiteSpace(lines_[insertAt - 1]).empty()) --insertAt;
  // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the new line goes in
  // at 2.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

std::string IniFile::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + lineEnd_;
  return text;
}

bool IniFile::Save(const std::filesystem::path& file) const {
  std::error_code error;
  // The error code keeps a failure here from throwing; only the write decides the result.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  return WriteFileAtomically(file, Text());
}

}  // namespace vizo
