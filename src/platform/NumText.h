#pragma once
// Locale-independent number reading and writing with the results of the C run-time
// calls the camera's own tools use (_wtof, _wtoi, printf "%f"): the process locale
// never changes what a number reads or prints as.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vizo {

// Longest leading decimal number (after white space, with sign, fraction and exponent);
// 0 when the text does not start with a number. Like _wtof.
double WToF(std::string_view text);

// Leading decimal integer (after white space, with sign); 0 when there is none.
// Out-of-range values saturate at the int limits. Like _wtoi.
int WToI(std::string_view text);

// Like printf("%0*.*f", width, precision, value): zero padded to width, rounded to
// precision digits after the point, '.' as the point whatever the locale.
std::string FormatFixed(double value, int precision, int width = 0);

// Like printf("%0*d", width, value).
std::string FormatInt(long long value, int width = 0);

// Number of Unicode code points in UTF-8 text (a stray byte counts as one).
std::size_t CodePointCount(std::string_view utf8);

}  // namespace vizo
