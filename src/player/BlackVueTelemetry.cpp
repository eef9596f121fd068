#include "player/BlackVueTelemetry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <vector>

#include "player/ByteFields.h"
#include "player/NmeaSentences.h"

namespace vizo {
namespace {

// A minute of NMEA and G records is tens of kilobytes; the box is read only this far.
constexpr std::uint64_t kMaxBoxRead = 8u << 20;
constexpr std::size_t kGRecord = 10;
constexpr std::uint32_t kGEnd = 0xffffffffu;
// The camera's acceleration counts per g (its own viewer shows counts / 100 as g).
constexpr double kCountsPerG = 100.0;
// The start time is trusted only when the first line follows it within this.
constexpr std::uint64_t kMaxStartLeadMs = 10 * 60 * 1000;

bool IsPittasoftChild(std::string_view type) {
  static constexpr std::array<std::string_view, 7> kTypes = {"cprt", "sttm", "ptnm", "ptrh", "thum", "gps ", "3gf "};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

std::vector<std::uint8_t> ReadWhole(const std::string& path, std::uint64_t& bytesRead, bool& found) {
  CCountingFile file(path);
  found = file.IsOpen();
  std::vector<std::uint8_t> bytes;
  if (!found) return bytes;
  bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kMaxBoxRead)));
  if (!file.ReadAt(0, bytes.data(), bytes.size())) bytes.clear();
  bytesRead += file.BytesRead();
  return bytes;
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Telemetry DecodeBlackVue(std::string_view gps, std::string_view gsensor, std::uint64_t startMs) {
  Telemetry t;
  gps = gps.substr(0, gps.find('\0'));  // padded with zeros at its end
  std::optional<std::uint64_t> base;
  std::size_t pos = 0;
  while (pos < gps.size()) {
    std::size_t end = gps.find('\n', pos);
    if (end == std::string_view::npos) end = gps.size();
    const std::string_view line = gps.substr(pos, end - pos);
    pos = end + 1;
    // "[1735660800123]$GPRMC,..."
    const std::size_t close = line.find(']');
    if (line.empty() || line[0] != '[' || close == std::string_view::npos) continue;
    std::uint64_t ms = 0;
    const auto [stop, error] = std::from_chars(line.data() + 1, line.data() + close, ms);
    if (error != std::errc{} || stop != line.data() + close) continue;
    const auto fix = ParseAnyRmc(line.substr(close + 1));
    if (!fix) continue;
    if (!base) base = startMs > 0 && ms >= startMs && ms - startMs < kMaxStartLeadMs ? startMs : ms;
    if (ms < *base) continue;
    TelemetryFix timed = *fix;
    timed.timeMs = static_cast<std::uint32_t>(std::min<std::uint64_t>(ms - *base, 0xffffffffu));
    t.fixes.push_back(timed);
  }
  const ByteFields g{reinterpret_cast<const std::uint8_t*>(gsensor.data()), gsensor.size()};
  for (std::size_t at = 0; g.Has(at, kGRecord); at += kGRecord) {
    const std::uint32_t ms = g.BeU32(at);
    if (ms == kGEnd) break;
    t.g.push_back({ms, g.BeS16(at + 4) / kCountsPerG, g.BeS16(at + 6) / kCountsPerG, g.BeS16(at + 8) / kCountsPerG});
  }
  return t;
}

std::optional<Telemetry> ReadBlackVueBoxes(CCountingFile& file, const Mp4TopLevel& layout) {
  for (const Mp4TopBox& box : layout.boxes) {
    if (box.type != "free" || box.PayloadSize() < 8) continue;
    // The first child's header tells a BlackVue box from padding without reading the rest.
    std::uint8_t head[8];
    if (!file.ReadAt(box.PayloadOffset(), head, sizeof head)) continue;
    const Mp4Box first{head, sizeof head};
    if (head[0] != 0 || head[1] != 0 || !IsPittasoftChild(first.Type4(4))) continue;
    std::vector<std::uint8_t> payload;
    if (!ReadBoxPayload(file, box, kMaxBoxRead, payload)) continue;
    const Mp4Box free{payload.data(), payload.size()};
    const auto gps = free.Child("gps ");
    const auto gsensor = free.Child("3gf ");
    if (!gps && !gsensor) continue;
    const auto sttm = free.Child("sttm");
    const auto text = [](const std::optional<Mp4Box>& b) {
      return b ? std::string_view(reinterpret_cast<const char*>(b->data), b->size) : std::string_view{};
    };
    return DecodeBlackVue(text(gps), text(gsensor), sttm ? sttm->U64(0) : 0);
  }
  return std::nullopt;
}

std::optional<Telemetry> ReadBlackVueSideFiles(const std::string& recordingPath, std::uint64_t& bytesRead) {
  std::filesystem::path path(recordingPath);
  bool hasGps = false;
  bool hasG = false;
  const auto gps = ReadWhole(path.replace_extension(".gps").string(), bytesRead, hasGps);
  const auto gsensor = ReadWhole(path.replace_extension(".3gf").string(), bytesRead, hasG);
  if (!hasGps && !hasG) return std::nullopt;
  return DecodeBlackVue(AsText(gps), AsText(gsensor), 0);
}

}  // namespace vizo
