#include "player/BoxTelemetry.h"

#include <array>
#include <cstring>
#include <vector>

#include "player/ByteFields.h"

namespace vizo {
namespace {

constexpr std::int64_t kSeconds1904To1970 = (66 * 365 + 17) * 86400LL;
constexpr double kKmPerMile = 1.609344;
constexpr double kDegreesPerSemicircle = 180.0 / 2147483648.0;

constexpr std::array<std::uint8_t, 16> kGarminGpsUuid = {0x9b, 0x63, 0x0f, 0x8d, 0x63, 0x74, 0x40, 0xec,
                                                         0x82, 0x04, 0xbc, 0x5f, 0xf5, 0x09, 0x17, 0x28};
// The records follow the UUID and a header of the camera's own.
constexpr std::size_t kGarminFirstRecord = 33;
constexpr std::size_t kGarminRecord = 20;
// "PNDM", four bytes of the camera's own, the speed and the position.
constexpr std::size_t kPndmSample = 20;

constexpr std::size_t kSeventyMaiRecord = 36;
// A minute's records are a few kilobytes; the box is read only this far.
constexpr std::uint64_t kMaxBoxRead = 8u << 20;

}  // namespace

std::int64_t MovieCreationUnix(const Mp4TopLevel& layout) {
  if (!layout.hasMoov) return 0;
  const auto mvhd = layout.Moov().Child("mvhd");
  if (!mvhd || !mvhd->Has(0, 1)) return 0;
  const std::uint64_t since1904 = mvhd->data[0] == 1 ? mvhd->U64(4) : mvhd->U32(4);
  const auto seconds = static_cast<std::int64_t>(std::min<std::uint64_t>(since1904, 1ull << 40));
  return seconds > kSeconds1904To1970 ? seconds - kSeconds1904To1970 : 0;
}

std::optional<TelemetryFix> DecodeGarminPndm(std::string_view sample) {
  if (sample.size() >= 8 && sample[0] == '\0' && sample.substr(4, 4) == "PNDM") sample.remove_prefix(4);
  if (!sample.starts_with("PNDM") || sample.size() < kPndmSample) return std::nullopt;
  const ByteFields b{reinterpret_cast<const std::uint8_t*>(sample.data()), sample.size()};
  TelemetryFix fix;
  fix.speedKmh = b.BeU16(8) * kKmPerMile;
  fix.latitude = b.BeS32(12) * kDegreesPerSemicircle;
  fix.longitude = b.BeS32(16) * kDegreesPerSemicircle;
  return fix;
}

std::optional<Telemetry> ReadGarminUuid(const Mp4TopLevel& layout) {
  if (!layout.hasMoov) return std::nullopt;
  for (const Mp4Box& uuid : layout.Moov().Children("uuid")) {
    if (!uuid.Has(0, 16) || std::memcmp(uuid.data, kGarminGpsUuid.data(), 16) != 0) continue;
    const ByteFields b{uuid.data, uuid.size};
    Telemetry t;
    std::optional<std::int64_t> first;
    for (std::size_t at = kGarminFirstRecord; b.Has(at, kGarminRecord); at += kGarminRecord) {
      const std::int64_t unix = static_cast<std::int64_t>(b.BeU32(at)) - kSeconds1904To1970;
      if (!first) first = unix;
      TelemetryFix fix;
      fix.timeMs =
          unix >= *first ? static_cast<std::uint32_t>(std::min<std::int64_t>(unix - *first, 4000000) * 1000) : 0;
      fix.utc = FixTimeFromUnix(unix);
      fix.speedKmh = b.BeU16(at + 4) * kKmPerMile;
      fix.latitude = b.BeS32(at + 12) * kDegreesPerSemicircle;
      fix.longitude = b.BeS32(at + 16) * kDegreesPerSemicircle;
      t.fixes.push_back(fix);
    }
    return t;
  }
  return std::nullopt;
}

std::optional<Telemetry> ReadSeventyMaiGps(CCountingFile& file, const Mp4TopLevel& layout) {
  const Mp4TopBox* box = layout.Find("GPS ");
  if (!box) return std::nullopt;
  std::vector<std::uint8_t> payload;
  if (!ReadBoxPayload(file, *box, kMaxBoxRead, payload)) return Telemetry{{}, {}, "the file ends inside its GPS box"};
  const ByteFields b{payload.data(), payload.size()};
  const std::int64_t start = MovieCreationUnix(layout);
  static constexpr std::array<std::uint8_t, kSeventyMaiRecord> kZero = {};
  Telemetry t;
  for (std::size_t at = 0; b.Has(at, kSeventyMaiRecord); at += kSeventyMaiRecord) {
    if (std::memcmp(payload.data() + at, kZero.data(), kSeventyMaiRecord) == 0) break;  // the end of the records
    const char ns = b.Char(at + 16);
    const char ew = b.Char(at + 21);
    if (b.LeU32(at + 4) != 1 || (ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) continue;  // no fix
    const std::uint32_t seconds = std::min<std::uint32_t>(b.LeU32(at + 8), 4000000);
    TelemetryFix fix;
    fix.timeMs = seconds * 1000;
    if (start > 0) fix.utc = FixTimeFromUnix(start + seconds);
    fix.speedKmh = b.LeU32(at + 12) / 1000.0;
    fix.latitude = DegreesFromDddmm(b.LeU32(at + 17) / 1000.0) * (ns == 'S' ? -1 : 1);
    fix.longitude = DegreesFromDddmm(b.LeU32(at + 22) / 1000.0) * (ew == 'W' ? -1 : 1);
    t.fixes.push_back(fix);
  }
  return t;
}

}  // namespace vizo
