/*
 * Reads and prints numbers without the process locale, through from_chars, to_chars and
 * hand-written scanning. The readers skip leading white space and ignore whatever follows the
 * number; the formatters put padding zeros between the sign and the digits.
 */
#include "platform/NumText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vizo {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double WToF(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // One digit on either side of the point is enough: ".5" and "5." are numbers, while "." and "-"
  // give 0.
  if (digits == 0) return 0.0;
  // An exponent counts only when at least one digit follows it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      // Moves past the exponent only once it is complete, so "2e" and "2e+" both read as 2.
      i = j;
    }
  }
  std::string_view number = text.substr(start, i - start);
  bool negative = false;
  // from_chars rejects a leading '+', so the sign is taken off here and applied to the result at
  // the end.
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched on overflow; strtod gives HUGE_VAL or 0.
    bool tiny = false;
    for (char c : number) {
      if (c == 'e' || c == 'E') {
        // With the leading sign gone, a '-' can only belong to the exponent: "1e-400" becomes 0
        // and "1e400" infinity.
        tiny = number.find('-', 0) != std::string_view::npos;
        break;
      }
    }
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

int WToI(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  // One above the largest int, 2147483648, so that the magnitude of the smallest int still fits.
  // Clamping to it after each digit keeps the next multiplication by ten far inside long long,
  // however many digits follow.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  while (i < text.size() && IsDigit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative)
    return static_cast<int>(-value < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : -value);
  return static_cast<int>(value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : value);
}

std::string FormatFixed(double value, int precision, int width) {
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 digits of precision.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  std::string text(buffer, result.ptr);
  if (static_cast<int>(text.size()) < width && std::isfinite(value)) {
    // Zeros go after the minus sign: -1.5 with precision 1 and width 6 gives "-001.5". Infinity
    // and NaN are not padded.
    const std::size_t at = (!text.empty() && text.front() == '-') ? 1 : 0;
    text.insert(at, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

std::string FormatInt(long long value, int width) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (static_cast<int>(text.size()) < width) {
    const std::size_t at = value < 0 ? 1 : 0;
    text.insert(at, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so the two bytes C3 A9
    // count as one.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace vizo
