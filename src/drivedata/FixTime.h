#pragma once
// The UTC date and time an RMC sentence carries (its time and date fields).

#include <cstdint>
#include <string>
#include <string_view>

namespace vizo {

struct FixTime {
  std::uint16_t year = 0;  // 0: the sentence gave no usable date and time
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint16_t millisecond = 0;
  bool hasMillisecond = false;

  bool IsValid() const { return year != 0; }

  // From the RMC time field "hhmmss[.sss]" and date field "ddmmyy"; invalid when either is
  // malformed or out of range. Two-digit years from 80 on are 19xx, the rest 20xx.
  static FixTime FromNmea(std::string_view timeField, std::string_view dateField);

  // ISO 8601 in UTC, "2018-08-20T09:47:37Z" or with ".997" before the Z; empty when invalid.
  std::string ToIso8601() const;
};

}  // namespace vizo
