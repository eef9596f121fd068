#include "player/FreeGpsTelemetry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "player/ByteFields.h"
#include "player/Mp4TextTrackReader.h"

namespace vizo {
namespace {

constexpr double kKmPerKnot = 1.852;
// The record sits in the first bytes of a block (the rest is padding); the longest layout
// ends before this.
constexpr std::size_t kBlockHead = 256;
constexpr std::size_t kMinBlock = 92;
// A second of blocks for a day is far more than any recording holds.
constexpr std::uint32_t kMaxBlocks = 24 * 3600;
// Without sample tables the media data is read this far past the last block found.
constexpr std::uint64_t kScanPastLastBlock = 20'000'000;
constexpr std::size_t kScanChunk = 0x8000;
constexpr std::uint32_t kYearBase = 2000;

bool IsHemisphere(char c, char a, char b) { return c == a || c == b; }

FixTime BlockTime(std::uint32_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour, std::uint32_t minute,
                  std::uint32_t second) {
  // Years since 2000 mostly; a Kenwood board writes the full year (of its clock time).
  if (year < kYearBase) year += kYearBase;
  const auto field = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, 9999)); };
  return MakeFixTime(field(year), field(month), field(day), field(hour), field(minute), field(second));
}

// Time fields, status and hemispheres at their offsets, floats at 'floats'.
FreeGpsRecord DecodeFixAt(const ByteFields& b, std::size_t timeAt, std::size_t statusAt, std::size_t floatsAt,
                          TelemetryFix& fix) {
  if (b.Char(statusAt) != 'A') return FreeGpsRecord::kVoid;
  const char ns = b.Char(statusAt + 1);
  const char ew = b.Char(statusAt + 2);
  fix.utc = BlockTime(b.LeU32(timeAt + 12), b.LeU32(timeAt + 16), b.LeU32(timeAt + 20), b.LeU32(timeAt),
                      b.LeU32(timeAt + 4), b.LeU32(timeAt + 8));
  double lat = b.LeF32(floatsAt);
  double lon = b.LeF32(floatsAt + 4);
  fix.speedKmh = static_cast<double>(b.LeF32(floatsAt + 8)) * kKmPerKnot;
  fix.courseDeg = b.LeF32(floatsAt + 12);
  // Some boards (Transcend) keep the position as doubles too; when they agree they are finer.
  if (b.Has(0xa8, 8)) {
    const double lat2 = b.LeF64(0x70);
    const double lon2 = b.LeF64(0x80);
    if (statusAt == 72 && std::fabs(lat2 - lat) < 0.001 && std::fabs(lon2 - lon) < 0.001) {
      lat = lat2;
      lon = lon2;
    }
  }
  fix.latitude = DegreesFromDddmm(lat) * (ns == 'S' ? -1 : 1);
  fix.longitude = DegreesFromDddmm(lon) * (ew == 'W' ? -1 : 1);
  return FreeGpsRecord::kFix;
}

struct Collector {
  Telemetry telemetry;
  std::size_t hidden = 0;
  std::size_t blocks = 0;

  void Add(const std::uint8_t* data, std::size_t size, std::uint32_t timeMs) {
    ++blocks;
    TelemetryFix fix;
    std::optional<TelemetryG> g;
    const FreeGpsRecord kind = DecodeFreeGpsBlock(data, size, fix, g);
    if (kind == FreeGpsRecord::kHidden) ++hidden;
    if (kind == FreeGpsRecord::kFix) {
      fix.timeMs = timeMs;
      telemetry.fixes.push_back(fix);
    }
    if (g) {
      g->timeMs = timeMs;
      telemetry.g.push_back(*g);
    }
  }

  Telemetry Finish() {
    if (hidden > 0 && telemetry.problem.empty()) {
      telemetry.problem = "the camera hides its positions (" + std::to_string(hidden) + " of " +
                          std::to_string(blocks) + " GPS blocks are encrypted), so they cannot be read";
    }
    return std::move(telemetry);
  }
};

bool IsBlockStart(const std::uint8_t* p, std::size_t available) {
  return available >= 12 && std::memcmp(p + 4, "freeGPS ", 8) == 0;
}

}  // namespace

FreeGpsRecord DecodeFreeGpsBlock(const std::uint8_t* data, std::size_t size, TelemetryFix& fix,
                                 std::optional<TelemetryG>& g) {
  const ByteFields b{data, size};
  if (size < kMinBlock || b.Text(4, 8) != "freeGPS ") return FreeGpsRecord::kUnknown;
  // Azdome and similar boards XOR their record.
  static constexpr std::array<std::uint8_t, 8> kXorMark = {0xaa, 0xaa, 0xf2, 0xe1, 0xf0, 0xee, 0x54, 0x54};
  if (std::memcmp(data + 18, kXorMark.data(), kXorMark.size()) == 0) return FreeGpsRecord::kHidden;

  // Viofo A119 v3 and Kenwood: the record at 16, the status at 40.
  if (b.U8(37) == 0 && b.U8(38) == 0 && b.U8(39) == 0 && (b.Char(40) == 'A' || b.Char(40) == 'V') &&
      IsHemisphere(b.Char(41), 'N', 'S') && IsHemisphere(b.Char(42), 'E', 'W')) {
    const FreeGpsRecord kind = DecodeFixAt(b, 16, 40, 0x2c, fix);
    // The G values, unless the board left them zero or filled with its 1 ... 6 counter.
    static constexpr std::array<std::uint8_t, 12> kCounter = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
    static constexpr std::array<std::uint8_t, 12> kZero = {};
    if (kind == FreeGpsRecord::kFix && b.Has(60, 12) && std::memcmp(data + 60, kZero.data(), 12) != 0 &&
        std::memcmp(data + 60, kCounter.data(), 12) != 0) {
      g = TelemetryG{0, b.LeS32(60) / 256.0, b.LeS32(64) / 256.0, b.LeS32(68) / 256.0};
    }
    return kind;
  }
  // Kingslim and Akaso boards encrypt the position itself.
  if (b.U8(21) == 0 && b.U8(22) == 0 && b.U8(23) == 0 && b.Char(24) == 'A' && IsHemisphere(b.Char(25), 'N', 'S') &&
      IsHemisphere(b.Char(26), 'E', 'W')) {
    return FreeGpsRecord::kHidden;
  }
  // The nvtk layout (Viofo A119S, A129): the record at 48, the status at 72.
  if ((b.Char(72) == 'A' || b.Char(72) == 'V') && IsHemisphere(b.Char(73), 'N', 'S') &&
      IsHemisphere(b.Char(74), 'E', 'W')) {
    return DecodeFixAt(b, 48, 72, 76, fix);
  }
  return FreeGpsRecord::kUnknown;
}

std::optional<Telemetry> ReadIndexedFreeGps(CCountingFile& file, const Mp4TopLevel& layout) {
  if (!layout.hasMoov) return std::nullopt;
  const auto index = layout.Moov().Child("gps ");
  if (!index) return std::nullopt;
  // A count the box cannot hold is cut to the entries it does hold.
  std::uint64_t count = index->U32(4);
  if (index->size < 8) count = 0;
  count = std::min<std::uint64_t>({count, (index->size >= 8 ? index->size - 8 : 0) / 8, kMaxBlocks});
  Collector collector;
  std::vector<std::uint8_t> head(kBlockHead);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t offset = index->U32(8 + 8 * i);
    const std::uint64_t size = index->U32(12 + 8 * i);
    if (size < kMinBlock) continue;
    if (offset >= file.Size() || size > file.Size() - offset) {
      collector.telemetry.problem = "the file ends before GPS block " + std::to_string(i + 1) + " of " +
                                    std::to_string(count) + " the index lists";
      break;
    }
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, kBlockHead));
    if (!file.ReadAt(offset, head.data(), n)) break;
    collector.Add(head.data(), n, i * 1000);
  }
  return collector.Finish();
}

std::optional<Telemetry> ScanFreeGps(CCountingFile& file, const Mp4TopLevel& layout) {
  Collector collector;
  std::vector<std::uint8_t> buffer(kScanChunk + kBlockHead);
  std::uint32_t found = 0;
  // Reads the block at pos when there is one; returns its size (0: none).
  const auto tryBlock = [&](std::uint64_t pos, std::uint64_t end) -> std::uint64_t {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(end - pos, kBlockHead));
    if (n < kMinBlock || !file.ReadAt(pos, buffer.data(), n) || !IsBlockStart(buffer.data(), n)) return 0;
    const std::uint64_t size = ByteFields{buffer.data(), n}.BeU32(0);
    if (size < kMinBlock || size > end - pos || found >= kMaxBlocks) return 0;
    collector.Add(buffer.data(), n, found++ * 1000);
    return size;
  };

  const auto extents = layout.hasMoov ? Mp4SampleExtents(layout.Moov(), file.Size()) : std::nullopt;
  for (const Mp4TopBox& mdat : layout.boxes) {
    if (mdat.type != "mdat") continue;
    const std::uint64_t begin = mdat.PayloadOffset();
    const std::uint64_t end = mdat.offset + mdat.size;
    if (extents) {
      // Only the gaps between the tracks' chunks can hold blocks: read the head of each.
      std::uint64_t pos = begin;
      auto next = std::lower_bound(extents->begin(), extents->end(), std::make_pair(begin, std::uint64_t{0}));
      while (pos < end) {
        while (next != extents->end() && next->first + next->second <= pos) ++next;
        const std::uint64_t gapEnd = next == extents->end() ? end : std::min(end, next->first);
        if (gapEnd > pos) {
          const std::uint64_t size = tryBlock(pos, gapEnd);
          if (size > 0) {
            pos += size;
            continue;
          }
        }
        if (next == extents->end()) break;
        pos = std::max(pos, next->first + next->second);
      }
      continue;
    }
    // No usable tables: look through the media data itself, block by block.
    std::uint64_t pos = begin;
    std::uint64_t lastHit = begin;
    while (pos + 12 <= end && pos - lastHit <= kScanPastLastBlock) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(end - pos, kScanChunk + 12));
      if (!file.ReadAt(pos, buffer.data(), n)) break;
      std::size_t at = 0;
      while (at + 12 <= n && !IsBlockStart(buffer.data() + at, n - at)) ++at;
      if (at + 12 > n) {
        pos += n > 12 ? n - 12 : n;
        continue;
      }
      const std::uint64_t size = tryBlock(pos + at, end);
      lastHit = pos + at;
      pos += at + std::max<std::uint64_t>(size, 12);
    }
  }
  if (collector.blocks == 0) return std::nullopt;
  return collector.Finish();
}

}  // namespace vizo
