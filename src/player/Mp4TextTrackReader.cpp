#include "player/Mp4TextTrackReader.h"

#include <limits>
#include <optional>

#include "player/Mp4Box.h"

namespace vizo {
namespace {

// The index of a long recording is a few hundred kilobytes; anything far larger is not ours.
constexpr std::uint64_t kMaxMoovSize = 64ull << 20;
// A record is at most a kilobyte; a larger text sample is read only this far.
constexpr std::uint32_t kMaxSampleRead = 64 * 1024;
constexpr std::uint32_t kMaxSamples = 1u << 20;

bool IsTextHandler(std::string_view handler) { return handler == "sbtl" || handler == "text" || handler == "subt"; }

std::optional<std::vector<std::uint8_t>> ReadMoov(CCountingFile& file) {
  std::uint64_t pos = 0;
  bool first = true;
  while (pos + 8 <= file.Size()) {
    std::uint8_t header[16] = {};
    const std::uint64_t avail = file.Size() - pos;
    if (!file.ReadAt(pos, header, avail < 16 ? static_cast<std::size_t>(avail) : 16)) return std::nullopt;
    std::uint64_t headerSize = 0;
    std::uint64_t boxSize = 0;
    std::string_view type;
    if (!ParseBoxHeader(header, avail, headerSize, boxSize, type)) return std::nullopt;
    if (first && !IsMp4TopLevelType(type)) return std::nullopt;  // not an ISO media file
    first = false;
    if (type == "moov") {
      const std::uint64_t payload = boxSize - headerSize;
      if (payload > kMaxMoovSize) return std::nullopt;
      std::vector<std::uint8_t> moov(static_cast<std::size_t>(payload));
      if (!file.ReadAt(pos + headerSize, moov.data(), moov.size())) return std::nullopt;
      return moov;
    }
    pos += boxSize;
  }
  return std::nullopt;
}

// Builds the sample table of one track from stts, stsc, stsz and stco/co64.
std::optional<std::vector<CMp4TextTrackReader::Sample>> SampleTable(const Mp4Box& trak) {
  const auto mdhd = trak.Find("mdia/mdhd");
  const auto stbl = trak.Find("mdia/minf/stbl");
  if (!mdhd || !stbl || !mdhd->Has(0, 1)) return std::nullopt;
  const std::uint32_t timescale = mdhd->data[0] == 1 ? mdhd->U32(20) : mdhd->U32(12);
  const auto stts = stbl->Child("stts");
  const auto stsc = stbl->Child("stsc");
  const auto stsz = stbl->Child("stsz");
  auto stco = stbl->Child("stco");
  const auto co64 = stbl->Child("co64");
  if (timescale == 0 || !stts || !stsc || !stsz || (!stco && !co64)) return std::nullopt;

  const std::uint32_t fixedSize = stsz->U32(4);
  // A lying count must not size the table: a day of records at ten a second fits the cap.
  const std::uint32_t sampleCount = std::min(stsz->U32(8), kMaxSamples);
  if (fixedSize == 0 && !stsz->Has(12, std::uint64_t{sampleCount} * 4)) return std::nullopt;
  std::vector<CMp4TextTrackReader::Sample> samples(sampleCount);
  for (std::uint32_t i = 0; i < sampleCount; ++i) samples[i].size = fixedSize ? fixedSize : stsz->U32(12 + 4 * i);

  // Decoding times.
  const std::uint32_t sttsCount = stts->U32(4);
  if (!stts->Has(8, std::uint64_t{sttsCount} * 8)) return std::nullopt;
  std::uint64_t ticks = 0;
  std::uint32_t index = 0;
  for (std::uint32_t e = 0; e < sttsCount && index < sampleCount; ++e) {
    const std::uint32_t count = stts->U32(8 + 8 * e);
    const std::uint32_t delta = stts->U32(12 + 8 * e);
    for (std::uint32_t k = 0; k < count && index < sampleCount; ++k, ++index) {
      const std::uint64_t ms = ticks * 1000 / timescale;
      samples[index].timeMs =
          static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, std::numeric_limits<std::uint32_t>::max()));
      ticks += delta;
    }
  }
  if (index < sampleCount) samples.resize(index);

  // File offsets: chunks hold runs of consecutive samples.
  const bool wide = !stco.has_value();
  const Mp4Box& offsets = wide ? *co64 : *stco;
  const std::uint32_t chunkCount = offsets.U32(4);
  if (!offsets.Has(8, std::uint64_t{chunkCount} * (wide ? 8 : 4))) return std::nullopt;
  const std::uint32_t stscCount = stsc->U32(4);
  if (stscCount == 0 || !stsc->Has(8, std::uint64_t{stscCount} * 12)) return std::nullopt;
  std::uint32_t entry = 0;
  index = 0;
  for (std::uint32_t chunk = 1; chunk <= chunkCount && index < samples.size(); ++chunk) {
    while (entry + 1 < stscCount && stsc->U32(8 + 12 * (entry + 1)) <= chunk) ++entry;
    const std::uint32_t perChunk = stsc->U32(12 + 12 * entry);
    std::uint64_t offset = wide ? offsets.U64(8 + 8 * (chunk - 1)) : offsets.U32(8 + 4 * (chunk - 1));
    for (std::uint32_t k = 0; k < perChunk && index < samples.size(); ++k, ++index) {
      samples[index].offset = offset;
      offset += samples[index].size;
    }
  }
  if (index < samples.size()) samples.resize(index);
  return samples;
}

}  // namespace

std::unique_ptr<CMp4TextTrackReader> CMp4TextTrackReader::Open(std::unique_ptr<CCountingFile> file) {
  if (!file || !file->IsOpen()) return nullptr;
  const auto moovBytes = ReadMoov(*file);
  if (!moovBytes) return nullptr;
  const Mp4Box moov{moovBytes->data(), moovBytes->size()};
  for (int i = 0;; ++i) {
    const auto trak = moov.Child("trak", i);
    if (!trak) return nullptr;
    const auto hdlr = trak->Find("mdia/hdlr");
    if (!hdlr || !IsTextHandler(hdlr->Type4(8))) continue;
    auto samples = SampleTable(*trak);
    if (!samples) continue;
    return std::unique_ptr<CMp4TextTrackReader>(new CMp4TextTrackReader(std::move(file), std::move(*samples)));
  }
}

bool CMp4TextTrackReader::Next(std::string& text, std::uint32_t& timeMs) {
  while (next_ < samples_.size()) {
    const Sample& s = samples_[next_++];
    // A text sample is a 16-bit text length, the text, then optional style boxes.
    if (s.size < 2) continue;
    const std::uint32_t readSize = std::min(s.size, kMaxSampleRead);
    std::string bytes(readSize, '\0');
    if (!file_->ReadAt(s.offset, bytes.data(), bytes.size())) {
      next_ = samples_.size();  // truncated file: the records end here
      return false;
    }
    const std::size_t length = (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
    // An empty sample fills a gap between records; a sample cut short of its text carries none.
    if (length == 0 || bytes.size() == 2) continue;
    text.assign(bytes, 2, std::min(length, bytes.size() - 2));
    timeMs = s.timeMs;
    return true;
  }
  return false;
}

}  // namespace vizo
