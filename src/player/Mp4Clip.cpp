#include "player/Mp4Clip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "player/Mp4Box.h"

namespace vizo {
namespace {

// More samples than any recording holds (three hours at 120 frames a second): a table that
// claims more is damaged, and is refused before it is allocated.
constexpr std::uint64_t kMaxSamples = 3 * 3600 * 120;
constexpr std::uint64_t kMaxIndexBytes = 256u << 20;
constexpr std::size_t kCopyBuffer = 4u << 20;
constexpr double kChunkSeconds = 0.5;  // interleave the tracks in half-second chunks

bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t bytes) {
  auto* p = static_cast<char*>(buffer);
  while (bytes > 0) {
    const ssize_t got = ::pread(fd, p, bytes, static_cast<off_t>(offset));
    if (got <= 0) return false;
    p += got;
    offset += static_cast<std::uint64_t>(got);
    bytes -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const char* p, std::size_t bytes) {
  while (bytes > 0) {
    const ssize_t put = ::write(fd, p, bytes);
    if (put <= 0) return false;
    p += put;
    bytes -= static_cast<std::size_t>(put);
  }
  return true;
}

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

std::string_view Raw(const Mp4Box& box) { return {reinterpret_cast<const char*>(box.data), box.size}; }

// A full box (version and flags) with its entries.
std::string FullBox(std::string_view type, std::uint8_t version, std::string_view entries) {
  std::string payload(1, static_cast<char>(version));
  payload += std::string(3, '\0');
  return Box(type, payload + std::string(entries));
}

// Offsets of the duration field in movie, track and media headers, by version.
struct HeaderField {
  std::size_t v0;
  std::size_t v1;
};
constexpr HeaderField kMvhdDuration{16, 24};
constexpr HeaderField kTkhdDuration{20, 28};
constexpr HeaderField kMdhdDuration{16, 24};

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

struct Sample {
  std::uint64_t offset = 0;
  std::uint64_t dts = 0;
  std::uint32_t size = 0;
  std::uint32_t duration = 0;
  std::int32_t ctsOffset = 0;
  std::uint32_t description = 1;
  bool sync = true;
};

struct Track {
  Mp4Box trak;
  Mp4Box mdia;
  Mp4Box minf;
  Mp4Box stbl;
  std::string_view handler;
  std::uint32_t timescale = 0;
  std::int64_t sourceShift = 0;  // media time the source's edit list starts at
  bool hasCtts = false;
  std::uint8_t cttsVersion = 0;
  bool hasStss = false;
  std::vector<Sample> samples;

  // What the clip takes: samples [first, last), the media time of the clip's start and how
  // much of the first sample's duration is cut away (text samples, read without edit lists).
  std::size_t first = 0;
  std::size_t last = 0;
  std::uint64_t startTicks = 0;
  std::uint32_t firstTrim = 0;

  bool IsVideo() const { return handler == "vide"; }
  bool IsText() const { return handler == "text" || handler == "sbtl" || handler == "subt"; }
};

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
  const std::uint64_t sttsCount = stts->U32(4);
  if (!stts->Has(8, sttsCount * 8)) return std::nullopt;
  std::uint64_t index = 0;
  std::uint64_t ticks = 0;
  for (std::uint64_t e = 0; e < sttsCount && index < count; ++e) {
    const std::uint32_t runs = stts->U32(8 + 8 * e);
    const std::uint32_t delta = stts->U32(12 + 8 * e);
    for (std::uint32_t r = 0; r < runs && index < count; ++r, ++index) {
      samples[index].dts = ticks;
      samples[index].duration = delta;
      ticks += delta;
    }
  }
  if (index < count) return std::nullopt;

  if (const auto ctts = stbl.Child("ctts")) {
    hasCtts = true;
    cttsVersion = ctts->size > 0 ? ctts->data[0] : 0;
    const std::uint64_t entries = ctts->U32(4);
    if (!ctts->Has(8, entries * 8)) return std::nullopt;
    index = 0;
    for (std::uint64_t e = 0; e < entries && index < count; ++e) {
      const std::uint32_t runs = ctts->U32(8 + 8 * e);
      const auto offset = static_cast<std::int32_t>(ctts->U32(12 + 8 * e));
      for (std::uint32_t r = 0; r < runs && index < count; ++r, ++index) samples[index].ctsOffset = offset;
    }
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
  index = 0;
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

struct Chunk {
  std::size_t track = 0;
  std::size_t first = 0;  // sample indexes of the source track
  std::size_t count = 0;
  double time = 0.0;  // seconds of the clip its first sample is decoded at
  std::uint64_t bytes = 0;
  std::uint64_t offset = 0;  // in the clip
};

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
std::string OtherChildren(const Mp4Box& box, std::initializer_list<std::string_view> replaced) {
  std::string out;
  std::size_t pos = 0;
  while (pos + 8 <= box.size) {
    std::uint64_t header = 0;
    std::uint64_t size = 0;
    std::string_view type;
    if (!ParseBoxHeader(box.data + pos, box.size - pos, header, size, type)) break;
    if (std::find(replaced.begin(), replaced.end(), type) == replaced.end()) {
      out.append(reinterpret_cast<const char*>(box.data + pos), static_cast<std::size_t>(size));
    }
    pos += static_cast<std::size_t>(size);
  }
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

struct Movie {
  std::string ftyp;
  Mp4Box mvhd;
  Mp4Box moov;
  std::uint32_t timescale = 0;
  std::vector<Track> tracks;
};

ClipResult Failure(std::string error) {
  ClipResult result;
  result.error = std::move(error);
  return result;
}

std::string Moov(const Movie& movie, const std::vector<Chunk>& chunks, std::uint64_t segment, bool wide) {
  std::string moov = WithDuration("mvhd", movie.mvhd, kMvhdDuration, segment);
  for (std::size_t t = 0; t < movie.tracks.size(); ++t) {
    const Track& track = movie.tracks[t];
    if (track.first >= track.last) continue;
    std::uint64_t mediaDuration = 0;
    for (std::size_t i = track.first; i < track.last; ++i) mediaDuration += track.samples[i].duration;
    mediaDuration -= track.firstTrim;
    const std::uint64_t mediaTime =
        track.startTicks - (track.samples[track.first].dts + track.firstTrim) + track.sourceShift;
    std::string minf = OtherChildren(track.minf, {"stbl"}) + SampleTable(track, chunks, t, wide);
    std::string mdia = WithDuration("mdhd", *track.mdia.Child("mdhd"), kMdhdDuration, mediaDuration) +
                       OtherChildren(track.mdia, {"mdhd", "minf"}) + Box("minf", minf);
    std::string trak = WithDuration("tkhd", *track.trak.Child("tkhd"), kTkhdDuration, segment) +
                       EditList(segment, mediaTime) + OtherChildren(track.trak, {"tkhd", "edts", "mdia"}) +
                       Box("mdia", mdia);
    moov += Box("trak", trak);
  }
  moov += OtherChildren(movie.moov, {"mvhd", "trak"});
  return Box("moov", moov);
}

std::string SameFileError(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::equivalent(source, target, ec)) return "the clip would be written over its own recording";
  return {};
}

}  // namespace

ClipResult CutMp4Clip(const std::filesystem::path& source, const std::filesystem::path& target,
                      const ClipRequest& request, const ClipProgress& progress) {
  if (!(request.from >= 0.0) || !(request.to > request.from)) {
    return Failure("the clip must end after it starts, at 0 s or later");
  }
  if (std::string same = SameFileError(source, target); !same.empty()) return Failure(same);
  const FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return Failure("cannot read " + source.string());
  }
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);

  // The top-level boxes: the file type, the index, nothing fragmented.
  Movie movie;
  std::string moovBytes;
  for (std::uint64_t pos = 0; pos + 8 <= fileSize;) {
    std::uint8_t head[16] = {};
    const std::uint64_t available = std::min<std::uint64_t>(16, fileSize - pos);
    if (!ReadAt(in.get(), pos, head, static_cast<std::size_t>(available))) return Failure("cannot read the file");
    const Mp4Box view{head, static_cast<std::size_t>(available)};
    const std::string_view type = view.Type4(4);
    std::uint64_t header = 8;
    std::uint64_t whole = view.U32(0);
    if (whole == 1) {
      whole = view.U64(8);
      header = 16;
    } else if (whole == 0) {
      whole = fileSize - pos;  // runs to the end of the file
    }
    if (!IsMp4TopLevelType(type) || whole < header || whole > fileSize - pos || available < header) {
      if (!moovBytes.empty()) break;  // damage after the index, as a card pulled out leaves it
      return Failure("not an MP4 recording");
    }
    if (type == "moof" || type == "mfra") return Failure("fragmented MP4 recordings cannot be cut");
    if (type == "ftyp" && whole <= 4096) {
      movie.ftyp.resize(static_cast<std::size_t>(whole));
      if (!ReadAt(in.get(), pos, movie.ftyp.data(), movie.ftyp.size())) return Failure("cannot read the file");
    } else if (type == "moov") {
      if (whole - header > kMaxIndexBytes) return Failure("the recording's index is too large");
      moovBytes.resize(static_cast<std::size_t>(whole - header));
      if (!ReadAt(in.get(), pos + header, moovBytes.data(), moovBytes.size())) return Failure("cannot read the file");
    }
    pos += whole;
  }
  if (moovBytes.empty()) return Failure("not an MP4 recording (no index)");
  movie.moov = Mp4Box{reinterpret_cast<const std::uint8_t*>(moovBytes.data()), moovBytes.size()};
  if (movie.moov.Child("mvex")) return Failure("fragmented MP4 recordings cannot be cut");
  const auto mvhd = movie.moov.Child("mvhd");
  if (!mvhd) return Failure("not an MP4 recording (no movie header)");
  movie.mvhd = *mvhd;
  movie.timescale = HeaderTimescale(*mvhd, kMvhdDuration);
  if (movie.timescale == 0) return Failure("not an MP4 recording (no time scale)");
  for (const Mp4Box& trak : movie.moov.Children("trak")) {
    if (!trak.Child("tkhd")) continue;
    if (auto track = ReadTrack(trak, fileSize)) movie.tracks.push_back(std::move(*track));
  }
  const auto front = std::find_if(movie.tracks.begin(), movie.tracks.end(), [](const Track& t) { return t.IsVideo(); });
  if (front == movie.tracks.end()) return Failure("the recording holds no video that can be cut");

  // Where the clip starts and ends, in seconds of the recording.
  const double length = static_cast<double>(TrackEndTicks(*front)) / front->timescale;
  if (request.from >= length) return Failure("the clip starts after the recording ends");
  double start = request.from;
  if (!request.exactStart) {
    const std::size_t key = StartSample(*front, ToTicks(request.from, front->timescale));
    start = static_cast<double>(front->samples[key].dts) / front->timescale;
  }
  const double end = std::min(request.to, length);
  const std::uint64_t segment = ToTicks(end - start, movie.timescale);

  for (Track& track : movie.tracks) {
    const std::uint64_t startTicks = ToTicks(start, track.timescale);
    const std::uint64_t endTicks = ToTicks(end, track.timescale);
    track.startTicks = startTicks;
    track.first = StartSample(track, startTicks);
    if (track.IsText()) {
      // Text samples are read by their decoding times: the one showing at the start begins
      // the clip, cut to start with it, so later records keep their times exactly.
      const Sample& s = track.samples[track.first];
      if (s.dts <= startTicks && startTicks - s.dts < s.duration) {
        track.firstTrim = static_cast<std::uint32_t>(startTicks - s.dts);
      } else if (s.dts + s.duration <= startTicks) {
        ++track.first;
      }
    }
    track.last = track.first;
    while (track.last < track.samples.size() && track.samples[track.last].dts < endTicks) ++track.last;
    if (track.first < track.samples.size() && track.samples[track.first].dts + track.firstTrim > startTicks) {
      track.startTicks = track.samples[track.first].dts;  // begins later than the clip: no lead-in to hide
    }
  }

  // Chunks of each track, then in the order of their times so the tracks interleave.
  std::vector<Chunk> chunks;
  std::uint64_t dataBytes = 0;
  for (std::size_t t = 0; t < movie.tracks.size(); ++t) {
    const Track& track = movie.tracks[t];
    const auto limit = static_cast<std::uint64_t>(kChunkSeconds * track.timescale);
    for (std::size_t i = track.first; i < track.last;) {
      Chunk chunk{t, i, 0, 0.0, 0, 0};
      const Sample& head = track.samples[i];
      chunk.time = (static_cast<double>(head.dts) - static_cast<double>(track.startTicks)) / track.timescale;
      while (i < track.last && track.samples[i].description == head.description &&
             track.samples[i].dts - head.dts <= limit && chunk.count < 1024) {
        chunk.bytes += track.samples[i].size;
        ++chunk.count;
        ++i;
      }
      dataBytes += chunk.bytes;
      chunks.push_back(chunk);
    }
  }
  if (chunks.empty()) return Failure("the range holds no samples");
  std::stable_sort(chunks.begin(), chunks.end(), [](const Chunk& a, const Chunk& b) { return a.time < b.time; });

  const bool wide = movie.ftyp.size() + moovBytes.size() + dataBytes + (1u << 20) > 0xffffffffu;
  const std::uint64_t mdatHeader = dataBytes + 8 > 0xffffffffu ? 16 : 8;
  const std::uint64_t moovSize = Moov(movie, chunks, segment, wide).size();
  std::uint64_t offset = movie.ftyp.size() + moovSize + mdatHeader;
  for (Chunk& chunk : chunks) {
    chunk.offset = offset;
    offset += chunk.bytes;
  }
  std::string index = movie.ftyp + Moov(movie, chunks, segment, wide);
  if (mdatHeader == 16) {
    Put32(index, 1);
    index += "mdat";
    Put64(index, dataBytes + 16);
  } else {
    Put32(index, dataBytes + 8);
    index += "mdat";
  }

  ClipResult result;
  std::string writeError;
  std::string atomicError;
  const bool written = ReplaceFileAtomically(
      target,
      [&](const std::filesystem::path& temporary) {
        const FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (out.get() < 0 || !WriteAll(out.get(), index.data(), index.size())) {
          writeError = "cannot write " + target.string();
          return false;
        }
        const auto goOn = [&](double done) {
          if (!progress || progress(done)) return true;
          result.cancelled = true;
          writeError = "cancelled";
          return false;
        };
        if (!goOn(0.0)) return false;
        std::vector<char> buffer(kCopyBuffer);
        std::size_t filled = 0;
        std::uint64_t copied = 0;
        const auto flush = [&] {
          if (filled > 0 && !WriteAll(out.get(), buffer.data(), filled)) return false;
          copied += filled;
          filled = 0;
          return true;
        };
        for (const Chunk& chunk : chunks) {
          const Track& track = movie.tracks[chunk.track];
          for (std::size_t i = chunk.first; i < chunk.first + chunk.count;) {
            // Samples that follow each other in the source are read at once.
            std::uint64_t from = track.samples[i].offset;
            std::uint64_t bytes = 0;
            for (; i < chunk.first + chunk.count && track.samples[i].offset == from + bytes; ++i) {
              bytes += track.samples[i].size;
            }
            while (bytes > 0) {
              if (filled == buffer.size()) {
                if (!flush()) {
                  writeError = "cannot write " + target.string();
                  return false;
                }
                if (!goOn(static_cast<double>(copied) / static_cast<double>(dataBytes))) return false;
              }
              const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, buffer.size() - filled));
              if (!ReadAt(in.get(), from, buffer.data() + filled, part)) {
                writeError = "cannot read " + source.string();
                return false;
              }
              filled += part;
              from += part;
              bytes -= part;
            }
          }
        }
        if (!flush()) {
          writeError = "cannot write " + target.string();
          return false;
        }
        return goOn(1.0);
      },
      &atomicError);
  if (!written) {
    result.error = writeError.empty() ? atomicError : writeError;
    return result;
  }
  result.ok = true;
  result.start = start;
  result.end = start + static_cast<double>(segment) / movie.timescale;
  return result;
}

}  // namespace vizo
