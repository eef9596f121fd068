#include "player/Mp4ClipTrack.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "player/FileFamily.h"
#include "player/RecordReader.h"

namespace vizo::clip {

void Put32(std::string& out, std::uint64_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void Put64(std::string& out, std::uint64_t value) {
  Put32(out, value >> 32);
  Put32(out, value & 0xffffffffu);
}

void Set32(std::string& out, std::size_t at, std::uint64_t value) {
  if (at + 4 > out.size()) return;
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

void Set64(std::string& out, std::size_t at, std::uint64_t value) {
  Set32(out, at, value >> 32);
  Set32(out, at + 4, value & 0xffffffffu);
}

std::string Box(std::string_view type, std::string_view payload) {
  std::string box;
  const std::uint64_t size = payload.size() + 8;
  if (size > 0xffffffffu) {
    Put32(box, 1);
    box += type;
    Put64(box, size + 8);
  } else {
    Put32(box, size);
    box += type;
  }
  box += payload;
  return box;
}

// A full box (version and flags) with its entries.
std::string FullBox(std::string_view type, std::uint8_t version, std::string_view entries) {
  std::string payload(1, static_cast<char>(version));
  payload += std::string(3, '\0');
  return Box(type, payload + std::string(entries));
}

// A header box copied with a new duration; a version-0 header that cannot hold it keeps the
// largest value it can.
std::string WithDuration(std::string_view type, const Mp4Box& box, HeaderField field, std::uint64_t duration) {
  std::string payload(Raw(box));
  if (box.size > 0 && box.data[0] == 1) {
    Set64(payload, field.v1, duration);
  } else {
    Set32(payload, field.v0, std::min<std::uint64_t>(duration, 0xffffffffu));
  }
  return Box(type, payload);
}

std::uint32_t HeaderTimescale(const Mp4Box& box, HeaderField durationField) {
  // The time scale stands just before the duration in every one of these headers.
  return box.size > 0 && box.data[0] == 1 ? box.U32(durationField.v1 - 4) : box.U32(durationField.v0 - 4);
}

namespace {

// More samples than any recording holds (three hours at 120 frames a second): a table that
// claims more is damaged, and is refused before it is allocated.
constexpr std::uint64_t kMaxSamples = 3 * 3600 * 120;

std::optional<std::vector<Sample>> ReadSamples(const Mp4Box& stbl, bool& hasCtts, std::uint8_t& cttsVersion,
                                               bool& hasStss, std::uint64_t fileSize) {
  const auto stsz = stbl.Child("stsz");
  const auto stts = stbl.Child("stts");
  const auto stsc = stbl.Child("stsc");
  const auto stco = stbl.Child("stco");
  const auto co64 = stbl.Child("co64");
  if (!stsz || !stts || !stsc || (!stco && !co64)) return std::nullopt;
  const std::uint32_t fixedSize = stsz->U32(4);
  const std::uint64_t count = stsz->U32(8);
  if (count == 0 || count > kMaxSamples) return std::nullopt;
  if (fixedSize == 0 && !stsz->Has(12, count * 4)) return std::nullopt;
  std::vector<Sample> samples(count);
  for (std::uint64_t i = 0; i < count; ++i) samples[i].size = fixedSize ? fixedSize : stsz->U32(12 + 4 * i);

  // Decoding times and durations.
  std::uint64_t ticks = 0;
  const std::optional<std::uint64_t> timed =
      ForEachRunSample(*stts, count, [&](std::uint64_t sample, std::uint32_t delta) {
        samples[sample].dts = ticks;
        samples[sample].duration = delta;
        ticks += delta;
      });
  if (!timed || *timed < count) return std::nullopt;

  if (const auto ctts = stbl.Child("ctts")) {
    hasCtts = true;
    cttsVersion = ctts->size > 0 ? ctts->data[0] : 0;
    const auto offsets = ForEachRunSample(*ctts, count, [&](std::uint64_t sample, std::uint32_t offset) {
      samples[sample].ctsOffset = static_cast<std::int32_t>(offset);
    });
    if (!offsets) return std::nullopt;
  }
  if (const auto stss = stbl.Child("stss")) {
    hasStss = true;
    for (Sample& s : samples) s.sync = false;
    const std::uint64_t entries = stss->U32(4);
    if (!stss->Has(8, entries * 4)) return std::nullopt;
    for (std::uint64_t e = 0; e < entries; ++e) {
      const std::uint32_t number = stss->U32(8 + 4 * e);
      if (number >= 1 && number <= count) samples[number - 1].sync = true;
    }
  }

  // Chunks: where each run of samples lies in the file.
  const bool wide = !stco;
  const Mp4Box& offsets = wide ? *co64 : *stco;
  const std::uint64_t chunks = offsets.U32(4);
  if (!offsets.Has(8, chunks * (wide ? 8 : 4))) return std::nullopt;
  const std::uint64_t stscCount = stsc->U32(4);
  if (stscCount == 0 || !stsc->Has(8, stscCount * 12)) return std::nullopt;
  std::uint64_t index = 0;
  for (std::uint64_t e = 0; e < stscCount && index < count; ++e) {
    const std::uint64_t firstChunk = stsc->U32(8 + 12 * e);
    const std::uint64_t endChunk = e + 1 < stscCount ? stsc->U32(8 + 12 * (e + 1)) : chunks + 1;
    const std::uint32_t perChunk = stsc->U32(12 + 12 * e);
    const std::uint32_t description = stsc->U32(16 + 12 * e);
    if (firstChunk == 0 || endChunk < firstChunk) return std::nullopt;
    for (std::uint64_t chunk = firstChunk; chunk < endChunk && chunk <= chunks && index < count; ++chunk) {
      std::uint64_t at = wide ? offsets.U64(8 + 8 * (chunk - 1)) : offsets.U32(8 + 4 * (chunk - 1));
      for (std::uint32_t s = 0; s < perChunk && index < count; ++s, ++index) {
        Sample& sample = samples[index];
        if (at > fileSize || sample.size > fileSize - at) return std::nullopt;
        sample.offset = at;
        sample.description = description;
        at += sample.size;
      }
    }
  }
  if (index < count) return std::nullopt;
  return samples;
}

}  // namespace

std::optional<Track> ReadTrack(const Mp4Box& trak, std::uint64_t fileSize) {
  Track track;
  track.trak = trak;
  const auto mdia = trak.Child("mdia");
  if (!mdia) return std::nullopt;
  const auto mdhd = mdia->Child("mdhd");
  const auto hdlr = mdia->Child("hdlr");
  const auto minf = mdia->Child("minf");
  const auto stbl = minf ? minf->Child("stbl") : std::nullopt;
  if (!mdhd || !hdlr || !stbl || !stbl->Child("stsd")) return std::nullopt;
  track.mdia = *mdia;
  track.minf = *minf;
  track.stbl = *stbl;
  track.handler = hdlr->Type4(8);
  track.timescale = HeaderTimescale(*mdhd, kMdhdDuration);
  if (track.timescale == 0) return std::nullopt;
  if (const auto elst = trak.Find("edts/elst")) {
    // The first edit that shows media; an empty edit before it (a delayed start) is kept
    // out of the clip, which starts all its tracks together.
    const bool v1 = elst->size > 0 && elst->data[0] == 1;
    const std::uint64_t entries = elst->U32(4);
    const std::size_t entrySize = v1 ? 20 : 12;
    for (std::uint64_t e = 0; e < entries && elst->Has(8 + e * entrySize, entrySize); ++e) {
      const std::size_t at = 8 + e * entrySize;
      const auto mediaTime = v1 ? static_cast<std::int64_t>(elst->U64(at + 8))
                                : static_cast<std::int64_t>(static_cast<std::int32_t>(elst->U32(at + 4)));
      if (mediaTime >= 0) {
        track.sourceShift = mediaTime;
        break;
      }
    }
  }
  auto samples = ReadSamples(*stbl, track.hasCtts, track.cttsVersion, track.hasStss, fileSize);
  if (!samples) return std::nullopt;
  track.samples = std::move(*samples);
  return track;
}

// The last sample at or before ticks that may begin a clip of this track (a key frame of a
// video track, any sample of another); the first such sample when none is that early.
std::size_t StartSample(const Track& track, std::uint64_t ticks) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < track.samples.size() && track.samples[i].dts <= ticks; ++i) {
    if (track.samples[i].sync) found = i;
  }
  if (found) return *found;
  for (std::size_t i = 0; i < track.samples.size(); ++i) {
    if (track.samples[i].sync) return i;
  }
  return 0;
}

std::uint64_t ToTicks(double seconds, std::uint32_t timescale) {
  return static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0) * timescale));
}

std::uint64_t TrackEndTicks(const Track& track) {
  const Sample& last = track.samples.back();
  return last.dts + last.duration;
}

namespace {

// Run-length entries (count, value) of one value per sample.
template <typename Value>
std::string RunLengths(const std::vector<Value>& values, std::uint32_t& entries) {
  std::string out;
  entries = 0;
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j < values.size() && values[j] == values[i]) ++j;
    Put32(out, j - i);
    Put32(out, static_cast<std::uint32_t>(values[i]));
    ++entries;
    i = j;
  }
  return out;
}

}  // namespace

std::string SampleTable(const Track& track, const std::vector<Chunk>& chunks, std::size_t trackIndex, bool wide) {
  std::vector<std::uint32_t> durations;
  std::vector<std::int32_t> offsets;
  std::string sizes;
  std::string syncs;
  std::uint32_t syncCount = 0;
  for (std::size_t i = track.first; i < track.last; ++i) {
    const Sample& s = track.samples[i];
    durations.push_back(i == track.first ? s.duration - track.firstTrim : s.duration);
    offsets.push_back(s.ctsOffset);
    Put32(sizes, s.size);
    if (s.sync) {
      Put32(syncs, i - track.first + 1);
      ++syncCount;
    }
  }
  std::string stbl(Raw(*track.stbl.Child("stsd")));
  stbl = Box("stsd", stbl);
  std::uint32_t entries = 0;
  std::string runs = RunLengths(durations, entries);
  std::string head;
  Put32(head, entries);
  stbl += FullBox("stts", 0, head + runs);
  if (track.hasCtts) {
    runs = RunLengths(offsets, entries);
    head.clear();
    Put32(head, entries);
    stbl += FullBox("ctts", track.cttsVersion, head + runs);
  }
  if (track.hasStss) {
    head.clear();
    Put32(head, syncCount);
    stbl += FullBox("stss", 0, head + syncs);
  }
  std::string stsc;
  std::string chunkOffsets;
  std::uint32_t stscEntries = 0;
  std::uint32_t chunkCount = 0;
  std::size_t previousCount = 0;
  std::uint32_t previousDescription = 0;
  for (const Chunk& chunk : chunks) {
    if (chunk.track != trackIndex) continue;
    ++chunkCount;
    const std::uint32_t description = track.samples[chunk.first].description;
    if (chunk.count != previousCount || description != previousDescription) {
      Put32(stsc, chunkCount);
      Put32(stsc, chunk.count);
      Put32(stsc, description);
      ++stscEntries;
      previousCount = chunk.count;
      previousDescription = description;
    }
    if (wide) {
      Put64(chunkOffsets, chunk.offset);
    } else {
      Put32(chunkOffsets, chunk.offset);
    }
  }
  head.clear();
  Put32(head, stscEntries);
  stbl += FullBox("stsc", 0, head + stsc);
  head.clear();
  Put32(head, 0);  // sizes per sample
  Put32(head, track.last - track.first);
  stbl += FullBox("stsz", 0, head + sizes);
  head.clear();
  Put32(head, chunkCount);
  stbl += FullBox(wide ? "co64" : "stco", 0, head + chunkOffsets);
  return Box("stbl", stbl);
}

// Every child of box but the named ones, copied as they are, in their order.
std::string OtherChildren(const Mp4Box& box, const std::vector<std::string_view>& replaced) {
  std::string out;
  box.ForEachChild([&](std::string_view type, const Mp4Box&, std::string_view whole) {
    if (std::find(replaced.begin(), replaced.end(), type) == replaced.end()) out.append(whole);
    return true;
  });
  return out;
}

std::string EditList(std::uint64_t segment, std::uint64_t mediaTime) {
  const bool v1 = segment > 0xffffffffu || mediaTime > 0x7fffffffu;
  std::string entries;
  Put32(entries, 1);
  if (v1) {
    Put64(entries, segment);
    Put64(entries, mediaTime);
  } else {
    Put32(entries, segment);
    Put32(entries, mediaTime);
  }
  Put32(entries, 0x00010000u);  // rate 1.0
  return Box("edts", FullBox("elst", v1 ? 1 : 0, entries));
}

namespace {

std::string TextSampleEntry() {
  std::string entry(6, '\0');
  entry += std::string("\0\1", 2);                // data reference 1
  Put32(entry, 0);                                // display flags
  entry += std::string("\1\xff", 2);              // centred, at the bottom
  Put32(entry, 0);                                // background
  entry += std::string(8, '\0');                  // text box
  entry += std::string("\0\0\0\0\0\1\0\x12", 8);  // style: characters 0-0, font 1, plain, 18
  Put32(entry, 0xffffffffu);                      // white
  entry += Box("ftab", std::string("\0\1\0\1\4Sans", 9));
  std::string payload;
  Put32(payload, 0);
  Put32(payload, 1);
  return Box("stsd", payload + Box("tx3g", entry));
}

}  // namespace

bool MakeTelemetryTrack(const std::vector<RecordSpan>& spans, MadeTrack& made) {
  std::vector<Sample>& samples = made.track.samples;
  std::string text;
  std::uint32_t timeMs = 0;
  const auto add = [&](std::uint64_t dts, std::string_view record) {
    if (!samples.empty()) samples.back().duration = static_cast<std::uint32_t>(dts - samples.back().dts);
    Sample s;
    s.offset = made.data.size();
    s.dts = dts;
    s.size = static_cast<std::uint32_t>(record.size() + 2);
    made.data += static_cast<char>((record.size() >> 8) & 0xff);
    made.data += static_cast<char>(record.size() & 0xff);
    made.data += record;
    samples.push_back(s);
  };
  std::uint64_t clipEnd = 0;
  for (const RecordSpan& span : spans) {
    std::optional<CameraFamily> family;
    const std::unique_ptr<IRecordReader> reader = OpenFamilyRecordReader(span.source.string(), family);
    const auto fromMs = static_cast<std::uint32_t>(std::llround(span.from * 1000));
    const auto toMs = static_cast<std::uint32_t>(std::llround(span.to * 1000));
    const auto atMs = static_cast<std::uint64_t>(std::llround(span.at * 1000));
    clipEnd = atMs + (toMs - fromMs);
    while (reader && reader->Next(text, timeMs)) {
      if (timeMs < fromMs || timeMs >= toMs || text.size() > 0xffff) continue;
      std::uint64_t dts = atMs + (timeMs - fromMs);
      if (samples.empty() && dts > 0) add(0, {});  // the table starts at 0: nothing shows before the first
      // Records of one moment follow each other a millisecond apart, in their order.
      if (!samples.empty() && dts <= samples.back().dts) dts = samples.back().dts + 1;
      add(dts, text);
    }
  }
  if (samples.empty() || made.data.size() == samples.size() * 2) return false;
  samples.back().duration = static_cast<std::uint32_t>(clipEnd > samples.back().dts ? clipEnd - samples.back().dts : 1);

  std::string tkhd(1, '\0');
  tkhd += std::string("\0\0\1", 3);          // enabled
  tkhd += std::string(8, '\0');              // created, modified
  Put32(tkhd, 1);                            // id, given by the clip
  tkhd += std::string(4 + 4 + 8 + 4, '\0');  // reserved, duration, reserved, layer and group
  tkhd += std::string(4, '\0');              // volume, reserved
  for (const std::uint32_t m : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u}) Put32(tkhd, m);
  tkhd += std::string(8, '\0');  // no picture size
  std::string mdhd(12, '\0');
  Put32(mdhd, 1000);
  Put32(mdhd, clipEnd);
  mdhd += std::string("\x55\xc4\0\0", 4);  // undetermined language
  std::string hdlr(8, '\0');
  hdlr.replace(4, 4, "sbtl");
  hdlr = std::string(4, '\0') + hdlr + std::string(12, '\0') + std::string("Telemetry", 10);
  std::string dref;
  Put32(dref, 0);
  Put32(dref, 1);
  dref += Box("url ", std::string("\0\0\0\1", 4));
  const std::string minf = FullBox("nmhd", 0, {}) + Box("dinf", Box("dref", dref)) + Box("stbl", TextSampleEntry());
  made.trak = Box("trak", Box("tkhd", tkhd) + Box("mdia", Box("mdhd", mdhd) + Box("hdlr", hdlr) + Box("minf", minf)));

  Track& track = made.track;
  track.trak = Mp4Box{reinterpret_cast<const std::uint8_t*>(made.trak.data()) + 8, made.trak.size() - 8};
  track.mdia = *track.trak.Child("mdia");
  track.minf = *track.mdia.Child("minf");
  track.stbl = *track.minf.Child("stbl");
  track.handler = "sbtl";
  track.timescale = 1000;
  track.first = 0;
  track.last = samples.size();
  track.bytes = &made.data;
  return true;
}

namespace {

// Steps over an MPEG-4 descriptor's length (one to four bytes of seven bits each).
bool SkipDescriptorLength(const std::string& bytes, std::size_t& at) {
  for (int i = 0; i < 4; ++i) {
    if (at >= bytes.size()) return false;
    if ((static_cast<std::uint8_t>(bytes[at++]) & 0x80) == 0) return true;
  }
  return true;
}

// Clears the buffer size and bit rates of the decoder configurations in the elementary stream
// descriptors (esds) of sound.
void ClearStreamRates(std::string& stsd) {
  for (std::size_t at = stsd.find("esds"); at != std::string::npos; at = stsd.find("esds", at + 4)) {
    std::size_t p = at + 8;  // past the type, version and flags
    if (p >= stsd.size() || stsd[p] != 0x03 || !SkipDescriptorLength(stsd, ++p) || p + 3 > stsd.size()) continue;
    const auto flags = static_cast<std::uint8_t>(stsd[p + 2]);
    p += 3;  // stream id and flags
    if (flags & 0x80) p += 2;
    if ((flags & 0x40) && p < stsd.size()) p += 1 + static_cast<std::uint8_t>(stsd[p]);
    if (flags & 0x20) p += 2;
    if (p >= stsd.size() || stsd[p] != 0x04 || !SkipDescriptorLength(stsd, ++p) || p + 13 > stsd.size()) continue;
    std::fill(stsd.begin() + static_cast<std::ptrdiff_t>(p + 2), stsd.begin() + static_cast<std::ptrdiff_t>(p + 13),
              '\0');
  }
}

}  // namespace

// The sample descriptions without what tells each file's own bit rates (the btrt boxes, the
// rates of an esds), which says nothing of how its samples are coded.
std::string CodingOf(const Track& track) {
  std::string stsd(Raw(*track.stbl.Child("stsd")));
  ClearStreamRates(stsd);
  for (std::size_t at = stsd.find("btrt"); at != std::string::npos; at = stsd.find("btrt", at + 1)) {
    if (at >= 4 && at + 16 <= stsd.size() && stsd.compare(at - 4, 4, std::string("\0\0\0\x14", 4)) == 0) {
      stsd.erase(at - 4, 20);
      at -= 4;
    }
  }
  return stsd;
}

std::string StreamName(std::string_view handler) {
  if (handler == "vide") return "video";
  if (handler == "soun") return "sound";
  return "text";
}

}  // namespace vizo::clip
