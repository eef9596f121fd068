#include "player/Mp4TextTrackReader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "player/Mp4Box.h"

namespace vizo {
namespace {

// A movie fragment box is a few kilobytes; anything far larger is not one.
constexpr std::uint64_t kMaxMoofSize = 64ull << 20;
// A record is at most a kilobyte; a larger text sample is read only this far.
constexpr std::uint32_t kMaxSampleRead = 64 * 1024;
constexpr std::uint32_t kMaxSamples = 1u << 20;
// A text sample opens with the 16-bit length of its text; a sample no longer holds no record.
constexpr std::uint32_t kTextLengthBytes = 2;

using Sample = CMp4TextTrackReader::Sample;

bool IsGarminPndmSample(std::string_view bytes) {
  return bytes.starts_with("PNDM") || (bytes.size() >= 8 && bytes[0] == '\0' && bytes.substr(4, 4) == "PNDM");
}

bool IsTextHandler(std::string_view handler) { return handler == "sbtl" || handler == "text" || handler == "subt"; }

std::uint32_t TicksToMs(std::uint64_t ticks, std::uint32_t timescale) {
  // ticks below 2^64 / 1000 cannot overflow; beyond that the time is past any recording anyway.
  const std::uint64_t ms = ticks > std::numeric_limits<std::uint64_t>::max() / 1000
                               ? std::numeric_limits<std::uint64_t>::max()
                               : ticks * 1000 / timescale;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, std::numeric_limits<std::uint32_t>::max()));
}

// The samples of one track from stts, stsc, stsz and stco/co64, and the decoding time after
// the last of them (where the first fragment goes on).
struct SampleTable {
  std::vector<Sample> samples;
  std::uint64_t endTicks = 0;
};

std::optional<SampleTable> ReadSampleTable(const Mp4Box& stbl, std::uint32_t timescale, std::uint64_t fileSize) {
  const auto stts = stbl.Child("stts");
  const auto stsc = stbl.Child("stsc");
  const auto stsz = stbl.Child("stsz");
  auto stco = stbl.Child("stco");
  const auto co64 = stbl.Child("co64");
  if (!stts || !stsc || !stsz || (!stco && !co64)) return std::nullopt;

  SampleTable table;
  const std::uint32_t fixedSize = stsz->U32(4);
  // A lying count must not size the table: a day of records at ten a second fits the cap.
  // Samples of one fixed size cannot outnumber what the file holds of them either.
  std::uint32_t sampleCount = std::min(stsz->U32(8), kMaxSamples);
  if (fixedSize > 0)
    sampleCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(sampleCount, fileSize / fixedSize + 1));
  if (sampleCount == 0) return table;  // a fragmented file keeps its samples in the fragments
  if (fixedSize == 0 && !stsz->Has(12, std::uint64_t{sampleCount} * 4)) return std::nullopt;
  std::vector<Sample>& samples = table.samples;
  samples.resize(sampleCount);
  for (std::uint32_t i = 0; i < sampleCount; ++i) samples[i].size = fixedSize ? fixedSize : stsz->U32(12 + 4 * i);

  // Decoding times.
  std::uint64_t ticks = 0;
  const std::optional<std::uint64_t> timed =
      ForEachRunSample(*stts, sampleCount, [&](std::uint64_t sample, std::uint32_t delta) {
        samples[sample].timeMs = TicksToMs(ticks, timescale);
        ticks += delta;
      });
  if (!timed) return std::nullopt;
  table.endTicks = ticks;
  if (*timed < sampleCount) samples.resize(static_cast<std::size_t>(*timed));

  // File offsets: chunks hold runs of consecutive samples.
  const bool wide = !stco.has_value();
  const Mp4Box& offsets = wide ? *co64 : *stco;
  const std::uint32_t chunkCount = offsets.U32(4);
  if (!offsets.Has(8, std::uint64_t{chunkCount} * (wide ? 8 : 4))) return std::nullopt;
  const std::uint32_t stscCount = stsc->U32(4);
  if (stscCount == 0 || !stsc->Has(8, std::uint64_t{stscCount} * 12)) return std::nullopt;
  std::uint32_t entry = 0;
  std::uint32_t index = 0;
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
  return table;
}

// What a fragment leaves out of a sample, the track's defaults from moov/mvex/trex.
struct FragmentTrack {
  std::uint32_t id = 0;
  std::uint32_t timescale = 0;
  std::uint32_t defaultDuration = 0;
  std::uint32_t defaultSize = 0;
  std::uint64_t nextTicks = 0;  // decoding time of the track's next sample
  bool pastEnd = false;         // a sample has run past the end of the file: the later ones do too
};

// Flags of the track fragment header (tfhd) and the track run (trun).
constexpr std::uint32_t kTfhdBaseDataOffset = 0x1;
constexpr std::uint32_t kTfhdDescriptionIndex = 0x2;
constexpr std::uint32_t kTfhdDefaultDuration = 0x8;
constexpr std::uint32_t kTfhdDefaultSize = 0x10;
constexpr std::uint32_t kTfhdDefaultBaseIsMoof = 0x20000;
constexpr std::uint32_t kTrunDataOffset = 0x1;
constexpr std::uint32_t kTrunFirstSampleFlags = 0x4;
constexpr std::uint32_t kTrunDuration = 0x100;
constexpr std::uint32_t kTrunSize = 0x200;
constexpr std::uint32_t kTrunFlags = 0x400;
constexpr std::uint32_t kTrunCompositionOffset = 0x800;

// The samples of the track in one movie fragment. Every run of every track fragment is
// walked, since a fragment without its own base starts where the previous one's data ended.
void ReadFragment(const Mp4Box& moof, std::uint64_t moofStart, std::uint64_t fileSize, FragmentTrack& track,
                  std::vector<Sample>& samples) {
  std::uint64_t previousEnd = moofStart;
  bool first = true;
  for (const Mp4Box& traf : moof.Children("traf")) {
    const auto tfhd = traf.Child("tfhd");
    if (!tfhd) continue;
    const std::uint32_t flags = tfhd->U32(0) & 0xffffff;
    const bool ours = tfhd->U32(4) == track.id;
    std::size_t at = 8;
    std::uint64_t base = (flags & kTfhdDefaultBaseIsMoof) || first ? moofStart : previousEnd;
    // The optional fields of the header follow in the order of their flags.
    const auto field = [&](std::uint32_t flag, std::size_t bytes) -> std::optional<std::size_t> {
      if (!(flags & flag)) return std::nullopt;
      const std::size_t offset = at;
      at += bytes;
      return offset;
    };
    if (const auto offset = field(kTfhdBaseDataOffset, 8)) base = tfhd->U64(*offset);
    field(kTfhdDescriptionIndex, 4);
    const auto durationAt = field(kTfhdDefaultDuration, 4);
    const auto sizeAt = field(kTfhdDefaultSize, 4);
    const std::uint32_t defaultDuration = durationAt ? tfhd->U32(*durationAt) : track.defaultDuration;
    const std::uint32_t defaultSize = sizeAt ? tfhd->U32(*sizeAt) : track.defaultSize;
    first = false;
    const auto tfdt = traf.Child("tfdt");
    if (ours && tfdt) track.nextTicks = tfdt->Has(0, 1) && tfdt->data[0] == 1 ? tfdt->U64(4) : tfdt->U32(4);

    std::uint64_t position = base;
    for (const Mp4Box& trun : traf.Children("trun")) {
      const std::uint32_t runFlags = trun.U32(0) & 0xffffff;
      const std::uint32_t count = trun.U32(4);
      std::size_t p = 8;
      if (runFlags & kTrunDataOffset) {
        // Signed, from the base.
        position = base + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(trun.U32(p))));
        p += 4;
      }
      if (runFlags & kTrunFirstSampleFlags) p += 4;
      std::size_t entrySize = 0;
      for (const std::uint32_t field : {kTrunDuration, kTrunSize, kTrunFlags, kTrunCompositionOffset}) {
        if (runFlags & field) entrySize += 4;
      }
      if (!trun.Has(p, std::uint64_t{count} * entrySize)) break;  // a damaged run ends the fragment
      // Runs without per-sample fields take their count from the header alone: only the
      // samples that can carry a record and lie in the file are made, the rest stepped over.
      const bool recordSized = defaultSize > kTextLengthBytes;
      const std::uint64_t inFile = position < fileSize && recordSized ? (fileSize - position) / defaultSize + 1 : 0;
      const std::uint32_t walked =
          entrySize > 0 ? count : static_cast<std::uint32_t>(std::min<std::uint64_t>(count, ours ? inFile : 0));
      for (std::uint32_t i = 0; i < walked; ++i, p += entrySize) {
        const std::uint32_t duration = runFlags & kTrunDuration ? trun.U32(p) : defaultDuration;
        const std::uint32_t size =
            runFlags & kTrunSize ? trun.U32(p + (runFlags & kTrunDuration ? 4 : 0)) : defaultSize;
        // Samples without text (gaps between records) are not kept; of those past the end of
        // the file only the first, which tells the reading that the file was cut there.
        if (ours && size > kTextLengthBytes && !track.pastEnd && samples.size() < kMaxSamples) {
          samples.push_back({position, size, TicksToMs(track.nextTicks, track.timescale)});
          track.pastEnd = position + size > fileSize;
        }
        if (ours) track.nextTicks += duration;
        position += size;
      }
      const std::uint64_t skipped = count - walked;
      position += skipped * defaultSize;
      if (ours) track.nextTicks += skipped * defaultDuration;
    }
    previousEnd = position;
  }
}

struct TextTrack {
  std::uint32_t id = 0;
  std::uint32_t timescale = 0;
  SampleTable table;
};

std::optional<TextTrack> FindTextTrack(const Mp4Box& moov, std::uint64_t fileSize) {
  for (const Mp4Box& trak : moov.Children("trak")) {
    const auto hdlr = trak.Find("mdia/hdlr");
    if (!hdlr || !IsTextHandler(hdlr->Type4(8))) continue;
    const auto tkhd = trak.Child("tkhd");
    const auto mdhd = trak.Find("mdia/mdhd");
    const auto stbl = trak.Find("mdia/minf/stbl");
    if (!tkhd || !mdhd || !stbl || !mdhd->Has(0, 1)) continue;
    const std::uint32_t timescale = mdhd->data[0] == 1 ? mdhd->U32(20) : mdhd->U32(12);
    if (timescale == 0) continue;
    auto table = ReadSampleTable(*stbl, timescale, fileSize);
    if (!table) continue;
    const std::uint32_t id = tkhd->Has(0, 1) && tkhd->data[0] == 1 ? tkhd->U32(20) : tkhd->U32(12);
    return TextTrack{id, timescale, std::move(*table)};
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<CMp4TextTrackReader> CMp4TextTrackReader::Open(std::unique_ptr<CCountingFile> file) {
  if (!file || !file->IsOpen()) return nullptr;
  const auto layout = ReadMp4TopLevel(*file);
  if (!layout) return nullptr;
  return Open(file, *layout);
}

std::unique_ptr<CMp4TextTrackReader> CMp4TextTrackReader::Open(std::unique_ptr<CCountingFile>& file,
                                                               const Mp4TopLevel& layout) {
  if (!file || !file->IsOpen() || !layout.hasMoov) return nullptr;
  const Mp4Box moov = layout.Moov();
  auto text = FindTextTrack(moov, file->Size());
  if (!text) return nullptr;
  std::vector<Sample> samples = std::move(text->table.samples);

  if (layout.fragmented) {
    FragmentTrack track{text->id, text->timescale, 0, 0, text->table.endTicks};
    if (const auto mvex = moov.Child("mvex")) {
      for (const Mp4Box& trex : mvex->Children("trex")) {
        if (trex.U32(4) != text->id) continue;
        track.defaultDuration = trex.U32(12);
        track.defaultSize = trex.U32(16);
      }
    }
    std::vector<std::uint8_t> bytes;
    for (const Mp4TopBox& moof : layout.boxes) {
      if (moof.type != "moof" || moof.PayloadSize() > kMaxMoofSize) continue;
      if (samples.size() >= kMaxSamples) break;
      if (!ReadBoxPayload(*file, moof, kMaxMoofSize, bytes)) break;
      ReadFragment(Mp4Box{bytes.data(), bytes.size()}, moof.offset, file->Size(), track, samples);
    }
  }
  return std::unique_ptr<CMp4TextTrackReader>(new CMp4TextTrackReader(std::move(file), std::move(samples)));
}

std::optional<std::vector<std::pair<std::uint64_t, std::uint64_t>>> Mp4SampleExtents(const Mp4Box& moov,
                                                                                     std::uint64_t fileSize) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;
  for (const Mp4Box& trak : moov.Children("trak")) {
    const auto mdhd = trak.Find("mdia/mdhd");
    const auto stbl = trak.Find("mdia/minf/stbl");
    if (!mdhd || !stbl) return std::nullopt;
    const auto table = ReadSampleTable(*stbl, 1000, fileSize);
    if (!table) return std::nullopt;
    for (const Sample& s : table->samples) {
      // Consecutive samples of a chunk make one extent.
      if (!extents.empty() && extents.back().first + extents.back().second == s.offset) {
        extents.back().second += s.size;
      } else {
        extents.emplace_back(s.offset, s.size);
      }
    }
  }
  std::sort(extents.begin(), extents.end());
  return extents;
}

bool CMp4TextTrackReader::Next(std::string& text, std::uint32_t& timeMs) {
  while (next_ < samples_.size()) {
    const Sample& s = samples_[next_++];
    // A text sample is a 16-bit text length, the text, then optional style boxes.
    if (s.size < 2) continue;
    const std::uint32_t readSize = std::min(s.size, kMaxSampleRead);
    std::string bytes(readSize, '\0');
    if (!file_->ReadAt(s.offset, bytes.data(), bytes.size())) {
      problem_ = "the file ends before record " + std::to_string(next_) + " of " + std::to_string(samples_.size()) +
                 " records";
      next_ = samples_.size();  // truncated file: the records end here
      return false;
    }
    // Garmin writes binary position samples into its text track, without the text length or
    // after a 4-byte size of their own: they are handed on whole.
    if (IsGarminPndmSample(bytes)) {
      text = std::move(bytes);
      timeMs = s.timeMs;
      return true;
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
