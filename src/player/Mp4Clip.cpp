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
#include "player/FileFamily.h"
#include "player/Mp4Box.h"

namespace vizo {
namespace {

// More samples than any recording holds (three hours at 120 frames a second): a table that
// claims more is damaged, and is refused before it is allocated.
constexpr std::uint64_t kMaxSamples = 3 * 3600 * 120;
constexpr std::uint64_t kMaxIndexBytes = 256u << 20;
constexpr std::size_t kCopyBuffer = 4u << 20;
constexpr double kChunkSeconds = 0.5;  // interleave the tracks in half-second chunks
// A camera starts its next recording of a trip within this of the end of the last one.
constexpr double kTripGapSeconds = 2.0;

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
  std::uint8_t input = 0;  // which of the clip's files it is read from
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

  const std::string* bytes = nullptr;  // the samples of a track made here, read from these bytes
  std::uint32_t trackId = 0;           // the clip's id of the track; 0 keeps the source's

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
std::string OtherChildren(const Mp4Box& box, const std::vector<std::string_view>& replaced) {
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
  std::filesystem::path path;
  std::unique_ptr<FileDescriptor> file;
  std::uint64_t fileSize = 0;
  std::string ftyp;
  std::string moovBytes;  // the boxes below view it: a movie is never moved once read
  Mp4Box mvhd;
  Mp4Box moov;
  std::uint32_t timescale = 0;
  std::vector<Track> tracks;
  double length = 0.0;  // seconds of its first video track

  const Track* FirstVideo() const {
    const auto video = std::find_if(tracks.begin(), tracks.end(), [](const Track& t) { return t.IsVideo(); });
    return video == tracks.end() ? nullptr : &*video;
  }
};

ClipResult Failure(std::string error) {
  ClipResult result;
  result.error = std::move(error);
  return result;
}

std::uint32_t SourceTrackId(const Track& track) {
  const Mp4Box tkhd = *track.trak.Child("tkhd");
  return tkhd.U32(tkhd.size > 0 && tkhd.data[0] == 1 ? 20 : 12);
}

std::uint32_t ClipTrackId(const Track& track) { return track.trackId != 0 ? track.trackId : SourceTrackId(track); }

// The id a track added to these would get: past every one of them.
std::uint32_t NextTrackId(const std::vector<Track*>& tracks) {
  std::uint32_t next = 0;
  for (const Track* track : tracks) next = std::max(next, ClipTrackId(*track) + 1);
  return next;
}

// A track header with the clip's duration and, when it was given a new one, its id.
std::string TrackHeader(const Track& track, std::uint64_t duration) {
  std::string tkhd = WithDuration("tkhd", *track.trak.Child("tkhd"), kTkhdDuration, duration);
  if (track.trackId != 0) {
    const bool v1 = tkhd.size() > 8 && tkhd[8] == 1;
    Set32(tkhd, 8 + (v1 ? 20 : 12), track.trackId);
  }
  return tkhd;
}

std::string Moov(const Movie& movie, const std::vector<Track*>& tracks, const std::vector<Chunk>& chunks,
                 std::uint64_t segment, bool wide, std::initializer_list<std::string_view> dropped) {
  std::string moov = WithDuration("mvhd", movie.mvhd, kMvhdDuration, segment);
  const bool v1 = moov.size() > 8 && moov[8] == 1;
  Set32(moov, 8 + (v1 ? 108 : 96), NextTrackId(tracks));  // the id a track added later would get
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const Track& track = *tracks[t];
    if (track.first >= track.last) continue;
    std::uint64_t mediaDuration = 0;
    for (std::size_t i = track.first; i < track.last; ++i) mediaDuration += track.samples[i].duration;
    mediaDuration -= track.firstTrim;
    const std::uint64_t mediaTime =
        track.startTicks - (track.samples[track.first].dts + track.firstTrim) + track.sourceShift;
    // A track that ends early (a rear camera's file shorter than the range) shows only what it has.
    const std::uint64_t shown =
        mediaDuration > mediaTime - track.sourceShift ? mediaDuration - (mediaTime - track.sourceShift) : 0;
    const std::uint64_t trackSegment = std::min<std::uint64_t>(
        segment,
        static_cast<std::uint64_t>(std::llround(static_cast<double>(shown) * movie.timescale / track.timescale)));
    std::string minf = OtherChildren(track.minf, {"stbl"}) + SampleTable(track, chunks, t, wide);
    std::string mdia = WithDuration("mdhd", *track.mdia.Child("mdhd"), kMdhdDuration, mediaDuration) +
                       OtherChildren(track.mdia, {"mdhd", "minf"}) + Box("minf", minf);
    std::string trak = TrackHeader(track, trackSegment) + EditList(trackSegment, mediaTime) +
                       OtherChildren(track.trak, {"tkhd", "edts", "mdia"}) + Box("mdia", mdia);
    moov += Box("trak", trak);
  }
  std::vector<std::string_view> replaced = {"mvhd", "trak"};
  replaced.insert(replaced.end(), dropped.begin(), dropped.end());
  moov += OtherChildren(movie.moov, replaced);
  return Box("moov", moov);
}

std::string SameFileError(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::equivalent(source, target, ec)) return "the clip would be written over its own recording";
  return {};
}

// Reads the file type, the index and the tracks of a recording; the reason when it cannot be cut.
std::string LoadMovie(const std::filesystem::path& source, Movie& movie) {
  movie.path = source;
  movie.file = std::make_unique<FileDescriptor>(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  const int in = movie.file->get();
  struct stat info {};
  if (in < 0 || ::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) return "cannot read " + source.string();
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  movie.fileSize = fileSize;

  // The top-level boxes: the file type, the index, nothing fragmented.
  std::string& moovBytes = movie.moovBytes;
  for (std::uint64_t pos = 0; pos + 8 <= fileSize;) {
    std::uint8_t head[16] = {};
    const std::uint64_t available = std::min<std::uint64_t>(16, fileSize - pos);
    if (!ReadAt(in, pos, head, static_cast<std::size_t>(available))) return "cannot read the file";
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
      return "not an MP4 recording";
    }
    if (type == "moof" || type == "mfra") return "fragmented MP4 recordings cannot be cut";
    if (type == "ftyp" && whole <= 4096) {
      movie.ftyp.resize(static_cast<std::size_t>(whole));
      if (!ReadAt(in, pos, movie.ftyp.data(), movie.ftyp.size())) return "cannot read the file";
    } else if (type == "moov") {
      if (whole - header > kMaxIndexBytes) return "the recording's index is too large";
      moovBytes.resize(static_cast<std::size_t>(whole - header));
      if (!ReadAt(in, pos + header, moovBytes.data(), moovBytes.size())) return "cannot read the file";
    }
    pos += whole;
  }
  if (moovBytes.empty()) return "not an MP4 recording (no index)";
  movie.moov = Mp4Box{reinterpret_cast<const std::uint8_t*>(moovBytes.data()), moovBytes.size()};
  if (movie.moov.Child("mvex")) return "fragmented MP4 recordings cannot be cut";
  const auto mvhd = movie.moov.Child("mvhd");
  if (!mvhd) return "not an MP4 recording (no movie header)";
  movie.mvhd = *mvhd;
  movie.timescale = HeaderTimescale(*mvhd, kMvhdDuration);
  if (movie.timescale == 0) return "not an MP4 recording (no time scale)";
  for (const Mp4Box& trak : movie.moov.Children("trak")) {
    if (!trak.Child("tkhd")) continue;
    if (auto track = ReadTrack(trak, fileSize)) movie.tracks.push_back(std::move(*track));
  }
  const Track* front = movie.FirstVideo();
  if (!front) return "the recording holds no video that can be cut";
  movie.length = static_cast<double>(TrackEndTicks(*front)) / front->timescale;
  return {};
}

// Chooses every track's samples for the seconds start ... end of the recording.
void PlanTracks(Movie& movie, double start, double end) {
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
    if (startTicks >= TrackEndTicks(track)) continue;  // ended before the clip starts
    while (track.last < track.samples.size() && track.samples[track.last].dts < endTicks) ++track.last;
    if (track.first < track.samples.size() && track.samples[track.first].dts + track.firstTrim > startTicks) {
      track.startTicks = track.samples[track.first].dts;  // begins later than the clip: no lead-in to hide
    }
  }
}

// A text track of our own camera's records (each sample a 16-bit length and the text), for
// the positions and G of a camera that keeps them outside any track.
struct MadeTrack {
  std::string trak;  // the boxes of the track, with an empty sample table
  std::string data;  // the samples, one after the other
  Track track;
};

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

// Seconds from ... to of a recording's records, placed at seconds at of the clip.
struct RecordSpan {
  std::filesystem::path source;
  double from = 0.0;
  double to = 0.0;
  double at = 0.0;
};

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

// The boxes of the index where cameras keep positions outside any track: left out of a clip
// that carries them in its own text track (they point into the source's bytes).
bool HasTextTrack(const Movie& movie) {
  return std::any_of(movie.tracks.begin(), movie.tracks.end(), [](const Track& t) { return t.IsText(); });
}

struct ClipPlan {
  std::vector<Track*> tracks;  // in the clip's order
  std::vector<Chunk> chunks;
  std::uint64_t dataBytes = 0;
  std::string index;  // ftyp, moov and the media data's header
  double start = 0.0;
  std::uint64_t segment = 0;
  std::uint32_t timescale = 0;
};

void PlanChunks(ClipPlan& plan) {
  for (std::size_t t = 0; t < plan.tracks.size(); ++t) {
    const Track& track = *plan.tracks[t];
    const auto limit = static_cast<std::uint64_t>(kChunkSeconds * track.timescale);
    for (std::size_t i = track.first; i < track.last;) {
      Chunk chunk{t, i, 0, 0.0, 0, 0};
      const Sample& head = track.samples[i];
      chunk.time = (static_cast<double>(head.dts) - static_cast<double>(track.startTicks)) / track.timescale;
      while (i < track.last && track.samples[i].description == head.description &&
             track.samples[i].input == head.input && track.samples[i].dts - head.dts <= limit && chunk.count < 1024) {
        chunk.bytes += track.samples[i].size;
        ++chunk.count;
        ++i;
      }
      plan.dataBytes += chunk.bytes;
      plan.chunks.push_back(chunk);
    }
  }
  // In the order of their times, so the tracks interleave.
  std::stable_sort(plan.chunks.begin(), plan.chunks.end(),
                   [](const Chunk& a, const Chunk& b) { return a.time < b.time; });
}

void PlanIndex(const Movie& movie, ClipPlan& plan, std::initializer_list<std::string_view> dropped) {
  const bool wide = movie.ftyp.size() + movie.moovBytes.size() + plan.dataBytes + (1u << 20) > 0xffffffffu;
  const std::uint64_t mdatHeader = plan.dataBytes + 8 > 0xffffffffu ? 16 : 8;
  const std::uint64_t moovSize = Moov(movie, plan.tracks, plan.chunks, plan.segment, wide, dropped).size();
  std::uint64_t offset = movie.ftyp.size() + moovSize + mdatHeader;
  for (Chunk& chunk : plan.chunks) {
    chunk.offset = offset;
    offset += chunk.bytes;
  }
  plan.index = movie.ftyp + Moov(movie, plan.tracks, plan.chunks, plan.segment, wide, dropped);
  if (mdatHeader == 16) {
    Put32(plan.index, 1);
    plan.index += "mdat";
    Put64(plan.index, plan.dataBytes + 16);
  } else {
    Put32(plan.index, plan.dataBytes + 8);
    plan.index += "mdat";
  }
}

// Writes a planned clip atomically, reading its samples from the inputs; progress reports the
// share of the bytes copied and may cancel.
ClipResult WritePlan(const ClipPlan& plan, const std::vector<const Movie*>& inputs, const std::filesystem::path& target,
                     const ClipProgress& progress) {
  ClipResult result;
  std::string writeError;
  std::string atomicError;
  const bool written = ReplaceFileAtomically(
      target,
      [&](const std::filesystem::path& temporary) {
        const FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (out.get() < 0 || !WriteAll(out.get(), plan.index.data(), plan.index.size())) {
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
        for (const Chunk& chunk : plan.chunks) {
          const Track& track = *plan.tracks[chunk.track];
          const Movie& input = *inputs[track.samples[chunk.first].input];  // one file a chunk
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
                if (!goOn(static_cast<double>(copied) / static_cast<double>(plan.dataBytes))) return false;
              }
              const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, buffer.size() - filled));
              if (track.bytes) {
                std::copy_n(track.bytes->data() + from, part, buffer.data() + filled);
              } else if (!ReadAt(input.file->get(), from, buffer.data() + filled, part)) {
                writeError = "cannot read " + input.path.string();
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
  result.start = plan.start;
  result.end = plan.start + static_cast<double>(plan.segment) / plan.timescale;
  return result;
}

// What one clip of a recording takes: its tracks (with a rear camera's video, and a text track
// made of positions kept outside the tracks), their chunks and the index.
struct ClipOfMovie {
  Movie movie;
  Movie rear;
  bool withRear = false;
  Movie next;  // the next recording of the trip, joined after this one
  bool withNext = false;
  MadeTrack telemetry;
  bool withTelemetry = false;
  ClipPlan plan;
};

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

// Why the next recording cannot go on where this one ends in one clip: its streams must be
// this one's, coded alike, so their sample tables simply run on.
std::string JoinError(const Movie& movie, const Movie& next) {
  if (movie.tracks.size() != next.tracks.size()) return "the next recording has other streams than this one";
  for (std::size_t t = 0; t < movie.tracks.size(); ++t) {
    const Track& a = movie.tracks[t];
    const Track& b = next.tracks[t];
    if (a.handler != b.handler) return "the next recording has other streams than this one";
    if (a.timescale != b.timescale || a.hasCtts != b.hasCtts || a.hasStss != b.hasStss ||
        a.sourceShift != b.sourceShift || CodingOf(a) != CodingOf(b)) {
      return "the next recording's " + StreamName(a.handler) + " is coded otherwise than this one's";
    }
  }
  return {};
}

// Runs the next recording's samples on after this track's last one, read from input 1; text
// shows to this recording's end, so the next one's records keep their times.
void JoinTrack(Track& track, const Track& next, double length) {
  if (track.first >= track.last || next.first >= next.last) return;
  track.samples.resize(track.last);
  if (track.IsText()) {
    Sample& last = track.samples.back();
    const std::uint64_t end = ToTicks(length, track.timescale);
    if (end > last.dts) last.duration = static_cast<std::uint32_t>(end - last.dts);
  }
  const std::uint64_t at = TrackEndTicks(track);
  const std::uint64_t firstDts = next.samples[next.first].dts;
  for (std::size_t i = next.first; i < next.last; ++i) {
    Sample sample = next.samples[i];
    sample.dts = at + (sample.dts - firstDts);
    sample.input = 1;
    track.samples.push_back(sample);
  }
  track.last = track.samples.size();
}

// Plans the clip of clip.movie (and clip.rear's video when withRear, or clip.next's seconds
// after it when withNext); the reason when it cannot.
std::string PlanClip(ClipOfMovie& clip, const ClipRequest& request) {
  Movie& movie = clip.movie;
  if (request.from >= movie.length) return "the clip starts after the recording ends";
  double start = request.from;
  if (!request.exactStart) {
    const Track& front = *movie.FirstVideo();
    const std::size_t key = StartSample(front, ToTicks(request.from, front.timescale));
    start = static_cast<double>(front.samples[key].dts) / front.timescale;
  }
  const double end = std::min(request.to, movie.length);
  ClipPlan& plan = clip.plan;
  plan.start = start;
  plan.timescale = movie.timescale;
  plan.segment = ToTicks(end - start, movie.timescale);
  PlanTracks(movie, start, end);
  std::vector<RecordSpan> records = {{movie.path, start, end, 0.0}};
  if (clip.withNext) {
    if (std::string error = JoinError(movie, clip.next); !error.empty()) return error;
    const double nextEnd = std::min(request.to - movie.length, clip.next.length);
    PlanTracks(clip.next, 0.0, nextEnd);
    for (std::size_t t = 0; t < movie.tracks.size(); ++t) JoinTrack(movie.tracks[t], clip.next.tracks[t], end);
    plan.segment += ToTicks(nextEnd, movie.timescale);
    records.push_back({clip.next.path, 0.0, nextEnd, end - start});
  }

  // Our own camera's order: the front video, the rear video, then the sound and the text.
  std::size_t afterVideo = 0;
  for (std::size_t t = 0; t < movie.tracks.size(); ++t) {
    plan.tracks.push_back(&movie.tracks[t]);
    if (movie.tracks[t].IsVideo()) afterVideo = plan.tracks.size();
  }
  if (clip.withRear) {
    PlanTracks(clip.rear, start, end);
    std::uint32_t nextId = NextTrackId(plan.tracks);
    std::vector<Track*> rearVideo;
    for (Track& track : clip.rear.tracks) {
      if (!track.IsVideo() || track.first >= track.last) continue;
      for (Sample& sample : track.samples) sample.input = 1;
      track.trackId = nextId++;
      rearVideo.push_back(&track);
    }
    clip.withRear = !rearVideo.empty();
    plan.tracks.insert(plan.tracks.begin() + static_cast<std::ptrdiff_t>(afterVideo), rearVideo.begin(),
                       rearVideo.end());
  }
  // The positions of a camera that keeps them only with its rear picture come from the rear file.
  if (!HasTextTrack(movie) &&
      (MakeTelemetryTrack(records, clip.telemetry) ||
       (clip.withRear && MakeTelemetryTrack({{clip.rear.path, start, end, 0.0}}, clip.telemetry)))) {
    clip.withTelemetry = true;
    clip.telemetry.track.trackId = NextTrackId(plan.tracks);
    plan.tracks.push_back(&clip.telemetry.track);
  }
  PlanChunks(plan);
  if (plan.chunks.empty()) return "the range holds no samples";
  if (clip.withTelemetry) {
    PlanIndex(movie, plan, {"gps ", "uuid"});
  } else {
    PlanIndex(movie, plan, {});
  }
  return {};
}

std::string CheckRequest(const ClipRequest& request) {
  if (!(request.from >= 0.0) || !(request.to > request.from))
    return "the clip must end after it starts, at 0 s or later";
  return {};
}

}  // namespace

ClipResult CutMp4Clip(const std::filesystem::path& source, const std::filesystem::path& target,
                      const ClipRequest& request, const ClipProgress& progress) {
  if (std::string bad = CheckRequest(request); !bad.empty()) return Failure(bad);
  if (std::string same = SameFileError(source, target); !same.empty()) return Failure(same);
  const bool withRear = !request.rear.empty();
  if (withRear) {
    if (std::string same = SameFileError(request.rear, target); !same.empty()) return Failure(same);
  }
  auto clip = std::make_unique<ClipOfMovie>();
  if (std::string error = LoadMovie(source, clip->movie); !error.empty()) return Failure(error);
  if (withRear) {
    if (std::string error = LoadMovie(request.rear, clip->rear); !error.empty()) {
      return Failure("the rear camera's file: " + error);
    }
    clip->withRear = true;
  }
  // The next recording only when the range runs past this one's end.
  if (!request.next.empty() && request.to > clip->movie.length &&
      (request.nextStart < 0.0 || std::abs(request.nextStart - clip->movie.length) <= kTripGapSeconds)) {
    if (withRear) return Failure("a clip of both cameras in one file cannot be joined with the next recording");
    if (std::string same = SameFileError(request.next, target); !same.empty()) return Failure(same);
    if (std::string error = LoadMovie(request.next, clip->next); !error.empty()) {
      return Failure("the next recording: " + error);
    }
    clip->withNext = true;
  }
  if (std::string error = PlanClip(*clip, request); !error.empty()) return Failure(error);
  ClipResult result =
      WritePlan(clip->plan, {&clip->movie, clip->withNext ? &clip->next : &clip->rear}, target, progress);
  result.withRear = clip->withRear;
  result.joined = clip->withNext;
  return result;
}

std::filesystem::path RearClipPath(const std::filesystem::path& frontTarget) {
  return frontTarget.parent_path() / (frontTarget.stem().string() + "_rear" + frontTarget.extension().string());
}

TwoFileClipResult CutTwoFileClip(const std::filesystem::path& front, const std::filesystem::path& rear,
                                 const std::filesystem::path& frontTarget, const std::filesystem::path& rearTarget,
                                 const ClipRequest& request, const ClipProgress& progress) {
  TwoFileClipResult result;
  const auto fail = [&](std::string error) {
    result.front.error = std::move(error);
    return result;
  };
  if (std::string bad = CheckRequest(request); !bad.empty()) return fail(bad);
  for (const auto& [from, to] : {std::pair{&front, &frontTarget}, std::pair{&rear, &frontTarget},
                                 std::pair{&front, &rearTarget}, std::pair{&rear, &rearTarget}}) {
    if (std::string same = SameFileError(*from, *to); !same.empty()) return fail(same);
  }
  if (SameFileError(frontTarget, rearTarget).size() > 0 || frontTarget == rearTarget) {
    return fail("the front and rear clips would be one file");
  }
  // Both are read and planned before anything is written: a damaged rear file leaves no front clip.
  auto frontClip = std::make_unique<ClipOfMovie>();
  auto rearClip = std::make_unique<ClipOfMovie>();
  if (std::string error = LoadMovie(front, frontClip->movie); !error.empty()) return fail(error);
  if (std::string error = PlanClip(*frontClip, request); !error.empty()) return fail(error);
  if (std::string error = LoadMovie(rear, rearClip->movie); !error.empty()) {
    return fail("the rear camera's file: " + error);
  }
  // The rear file's clip covers exactly the seconds of the front one.
  const ClipRequest rearRequest{
      frontClip->plan.start,
      frontClip->plan.start + static_cast<double>(frontClip->plan.segment) / frontClip->plan.timescale,
      true,
      {}};
  const std::string rearError = PlanClip(*rearClip, rearRequest);
  const bool rearHasRange = rearError.empty();
  const std::uint64_t total = frontClip->plan.dataBytes + (rearHasRange ? rearClip->plan.dataBytes : 0);
  const double frontShare =
      total > 0 ? static_cast<double>(frontClip->plan.dataBytes) / static_cast<double>(total) : 1.0;
  const auto part = [&](double from, double share) -> ClipProgress {
    if (!progress) return {};
    return [&progress, from, share](double done) { return progress(from + share * done); };
  };
  result.front = WritePlan(frontClip->plan, {&frontClip->movie}, frontTarget, part(0.0, frontShare));
  if (!result.front.ok) return result;
  if (!rearHasRange) {
    // A rear file that ends before the range (or holds nothing of it): the front clip alone, said.
    result.rear.error = "the rear camera's file: " + rearError;
    return result;
  }
  result.rear = WritePlan(rearClip->plan, {&rearClip->movie}, rearTarget, part(frontShare, 1.0 - frontShare));
  if (!result.rear.ok) {
    // A front clip alone is not the clip asked for.
    std::error_code ignored;
    std::filesystem::remove(frontTarget, ignored);
    result.front.ok = false;
    result.front.cancelled = result.rear.cancelled;
    result.front.error = result.rear.cancelled ? "cancelled" : "the rear clip: " + result.rear.error;
  }
  return result;
}

}  // namespace vizo
