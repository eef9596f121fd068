#pragma once
// Readers of the camera's text records: NMEA "$GPRMC" sentences, text G lines and byte G
// records. Each takes the record as delivered (bytes, not necessarily zero-terminated) and
// never reads past it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "drivedata/FixTime.h"

namespace vizo {

enum class SensorRecordKind { kOther, kGps, kTextG, kByteG, kFineGps };

// Marks a fix of a camera that takes several a second: the tag, then the fix as a "$GPRMC"
// sentence, at the fix's own time. Our camera never writes it; the readers of other cameras
// hand such a record on for every fix beside the plain sentence of each second's first.
inline constexpr std::string_view kFineFixTag = "fine ";

// The kind, decided in this order: the record starts with kFineFixTag; the text contains
// "$GPRMC"; the first byte is 'x'; the first byte is 'M'. The text ends at the first zero
// byte or at the end of the record.
SensorRecordKind ClassifySensorRecord(std::string_view record);

// The record up to its first zero byte.
std::string_view SensorRecordText(std::string_view record);

struct GpsFix {
  double latitude = 0.0;  // signed by hemisphere; 0 when the field gave 0
  double longitude = 0.0;
  std::int32_t speed = 0;  // whole km/h: knots x 1.852 truncated
  // The same to every digit the sentence gave (the fields above keep what the camera's own
  // displays always showed: ten-thousandths of a minute, whole km/h).
  double exactLatitude = 0.0;
  double exactLongitude = 0.0;
  double exactSpeed = 0.0;  // km/h, knots x 1.852
  FixTime time;
};

// The fastest a car can plausibly be driven; a speed beyond it is a damaged record.
inline constexpr std::int32_t kMaxPlausibleSpeedKmh = 500;

// The one rule for a fix that may enter the sensor track and everything made from it:
// latitude within -90 ... 90, longitude within -180 ... 180 degrees, speed 0 ...
// kMaxPlausibleSpeedKmh. NaN is never plausible.
bool IsPlausibleFix(double latitude, double longitude, std::int32_t speedKmh);

// A "$GPRMC" sentence with status "A" whose checksum (when it carries one) holds, whose
// position and speed fields are plain numbers (an empty field reads as 0) and whose fix is
// plausible; nothing for any other text.
std::optional<GpsFix> ParseGpsRecord(std::string_view text);

// Degrees from an NMEA "ddmm.mmmm" / "dddmm.mmmm" field (before the hemisphere sign): 0 for
// an empty field, nothing for a field that is not wholly such a number (minutes 60 or more).
std::optional<double> NmeaDegrees(std::string_view field);

struct GValues {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  // |x| + |y| + |z|
  std::int32_t Level() const;
};

// "x %1c%03d[%04x] y %1c%03d[%04x] z %1c%03d[%04x]": each axis is its magnitude / 4,
// negative when its sign character is '-'. Axes the scan does not reach stay 0.
GValues ParseTextGRecord(std::string_view text);

// 'M' followed by x, y and z as signed bytes; axes beyond the record's end are 0.
GValues ParseByteGRecord(std::string_view record);

}  // namespace vizo
