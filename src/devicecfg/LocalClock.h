#pragma once
// A broken-down local date and time, and the PC's clock read as one.

namespace vizo {

struct ClockReading {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

ClockReading LocalNow();

}  // namespace vizo
