/*
 * Checks the time and date texts of a fix and turns them into numbers, which can then be written
 * as ISO 8601. FromNmea works on local values and fills the result only after the last check, so
 * refused input yields the default object, whose year 0 makes ToIso8601 return an empty text.
 */
#include "drivedata/FixTime.h"

#include "platform/NumText.h"

namespace vizo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two decimal digits at text[at], or -1.
int TwoDigits(std::string_view text, std::size_t at) {
  // The length test comes first so that neither index runs past the end.
  if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, since it indexes the table directly.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

FixTime FixTime::FromNmea(std::string_view timeField, std::string_view dateField) {
  FixTime time;
  if (timeField.size() < 6 || dateField.size() != 6) return time;
  const int hour = TwoDigits(timeField, 0);
  const int minute = TwoDigits(timeField, 2);
  const int second = TwoDigits(timeField, 4);
  const int day = TwoDigits(dateField, 0);
  const int month = TwoDigits(dateField, 2);
  const int shortYear = TwoDigits(dateField, 4);
  if (hour < 0 || minute < 0 || second < 0 || day < 0 || month < 0 || shortYear < 0) return time;
  // A leap second is written as second 60.
  if (hour > 23 || minute > 59 || second > 60 || month < 1 || month > 12) return time;
  // 80 gives 1980 and 79 gives 2079. The full year is needed before the day check, as it decides
  // whether 29 February exists.
  const int year = shortYear >= 80 ? 1900 + shortYear : 2000 + shortYear;
  if (day < 1 || day > DaysInMonth(year, month)) return time;

  int millisecond = 0;
  bool hasMillisecond = false;
  if (timeField.size() > 6) {
    if (timeField[6] != '.' || timeField.size() == 7) return time;
    // For ".9975" the loop adds 900, 90 and 7; scale is then 0, so the 5 adds nothing but must
    // still be a digit.
    int scale = 100;
    for (std::size_t i = 7; i < timeField.size(); ++i) {
      if (!IsDigit(timeField[i])) return time;
      millisecond += (timeField[i] - '0') * scale;  // digits after the third are dropped
      scale /= 10;
    }
    hasMillisecond = true;
  }
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint8_t>(month);
  time.day = static_cast<std::uint8_t>(day);
  time.hour = static_cast<std::uint8_t>(hour);
  time.minute = static_cast<std::uint8_t>(minute);
  time.second = static_cast<std::uint8_t>(second);
  time.millisecond = static_cast<std::uint16_t>(millisecond);
  time.hasMillisecond = hasMillisecond;
  return time;
}

std::string FixTime::ToIso8601() const {
  if (!IsValid()) return {};
  std::string text = FormatInt(year, 4) + '-' + FormatInt(month, 2) + '-' + FormatInt(day, 2) + 'T' +
                     FormatInt(hour, 2) + ':' + FormatInt(minute, 2) + ':' + FormatInt(second, 2);
  // Keeps "094737.000" distinct from "094737": only the first is written with ".000".
  if (hasMillisecond) text += '.' + FormatInt(millisecond, 3);
  return text + 'Z';
}

}  // namespace vizo
