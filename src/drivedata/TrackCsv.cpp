#include <ctime>
#include <ostream>
#include <string>

#include "drivedata/RouteFixes.h"
#include "drivedata/TrackExport.h"
#include "platform/NumText.h"

namespace vizo {
namespace {

// RFC 4180: a field with a comma, a quote or a line end is quoted, its quotes doubled.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The UTC time of a fix in this computer's time zone, as ISO 8601 with the zone's offset.
std::string LocalIso8601(const FixTime& time) {
  if (!time.IsValid()) return {};
  std::tm utc{};
  utc.tm_year = time.year - 1900;
  utc.tm_mon = time.month - 1;
  utc.tm_mday = time.day;
  utc.tm_hour = time.hour;
  utc.tm_min = time.minute;
  utc.tm_sec = time.second;
  const std::time_t when = timegm(&utc);
  std::tm local{};
  if (when == static_cast<std::time_t>(-1) || !localtime_r(&when, &local)) return {};
  const long offset = local.tm_gmtoff;
  const long minutes = (offset < 0 ? -offset : offset) / 60;
  std::string text = FormatInt(local.tm_year + 1900, 4) + '-' + FormatInt(local.tm_mon + 1, 2) + '-' +
                     FormatInt(local.tm_mday, 2) + 'T' + FormatInt(local.tm_hour, 2) + ':' +
                     FormatInt(local.tm_min, 2) + ':' + FormatInt(local.tm_sec, 2);
  if (time.hasMillisecond) text += '.' + FormatInt(time.millisecond, 3);
  return text + (offset < 0 ? '-' : '+') + FormatInt(minutes / 60, 2) + ':' + FormatInt(minutes % 60, 2);
}

}  // namespace

int WriteCsv(std::ostream& out, const SensorTrack& track) {
  int dropped = 0;
  const std::vector<RouteFix> fixes = RouteFixes(track, &dropped);
  std::string text = "second,utc_time,local_time,latitude,longitude,speed_kmh,g_x,g_y,g_z\r\n";
  auto fix = fixes.begin();
  for (int second = 0; second <= track.duration; ++second) {
    const SensorSample sample = track.SampleAt(second);
    std::string utc;
    std::string local;
    std::string latitude;
    std::string longitude;
    if (fix != fixes.end() && fix->second == second) {
      utc = fix->time.ToIso8601();
      local = LocalIso8601(fix->time);
      latitude = FormatFixed(fix->latitude, 7);
      longitude = FormatFixed(fix->longitude, 7);
      ++fix;
    }
    std::string row = FormatInt(second);
    for (const std::string& field : {utc, local, latitude, longitude, FormatInt(sample.speed)}) {
      row += ',' + CsvField(field);
    }
    for (long long value : {sample.g.x, sample.g.y, sample.g.z}) row += ',' + FormatInt(value);
    text += row + "\r\n";
    if (text.size() > 1 << 16) {
      out << text;
      text.clear();
    }
  }
  out << text;
  return dropped;
}

}  // namespace vizo
