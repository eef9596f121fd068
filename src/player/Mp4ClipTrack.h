#pragma once
// One track of a clip cut from an MP4/MOV recording: its samples read from the source's sample
// tables, the tables written again for the samples the clip takes, and the boxes they go in;
// and a text track made of records, for positions and G a camera keeps outside any track.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/Mp4Box.h"

namespace vizo::clip {

// Big-endian fields appended to out, or set at a place in it (nothing beyond its end).
void Put32(std::string& out, std::uint64_t value);
void Put64(std::string& out, std::uint64_t value);
void Set32(std::string& out, std::size_t at, std::uint64_t value);
void Set64(std::string& out, std::size_t at, std::uint64_t value);
// A box of the type around the payload (a 64-bit size when it needs one).
std::string Box(std::string_view type, std::string_view payload);
// A full box (version and flags) with its entries.
std::string FullBox(std::string_view type, std::uint8_t version, std::string_view entries);
inline std::string_view Raw(const Mp4Box& box) { return {reinterpret_cast<const char*>(box.data), box.size}; }

// Offsets of the duration field in movie, track and media headers, by version.
struct HeaderField {
  std::size_t v0;
  std::size_t v1;
};
inline constexpr HeaderField kMvhdDuration{16, 24};
inline constexpr HeaderField kTkhdDuration{20, 28};
inline constexpr HeaderField kMdhdDuration{16, 24};

// A header box copied with a new duration; a version-0 header that cannot hold it keeps the
// largest value it can.
std::string WithDuration(std::string_view type, const Mp4Box& box, HeaderField field, std::uint64_t duration);
std::uint32_t HeaderTimescale(const Mp4Box& box, HeaderField durationField);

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

struct Chunk {
  std::size_t track = 0;
  std::size_t first = 0;  // sample indexes of the source track
  std::size_t count = 0;
  double time = 0.0;  // seconds of the clip its first sample is decoded at
  std::uint64_t bytes = 0;
  std::uint64_t offset = 0;  // in the clip
};

// The track of a trak box with all its samples; nothing when its tables are damaged or lie.
std::optional<Track> ReadTrack(const Mp4Box& trak, std::uint64_t fileSize);
// The last sample at or before ticks that may begin a clip of this track (a key frame of a
// video track, any sample of another); the first such sample when none is that early.
std::size_t StartSample(const Track& track, std::uint64_t ticks);
std::uint64_t ToTicks(double seconds, std::uint32_t timescale);
std::uint64_t TrackEndTicks(const Track& track);

// The sample table of the samples [first, last) of the track, in the clip's chunks of it.
std::string SampleTable(const Track& track, const std::vector<Chunk>& chunks, std::size_t trackIndex, bool wide);
// Every child of box but the named ones, copied as they are, in their order.
std::string OtherChildren(const Mp4Box& box, const std::vector<std::string_view>& replaced);
// An edit list showing segment (movie time) of the media from mediaTime on.
std::string EditList(std::uint64_t segment, std::uint64_t mediaTime);

// A text track of our own camera's records (each sample a 16-bit length and the text), for
// the positions and G of a camera that keeps them outside any track.
struct MadeTrack {
  std::string trak;  // the boxes of the track, with an empty sample table
  std::string data;  // the samples, one after the other
  Track track;
};

// Seconds from ... to of a recording's records, placed at seconds at of the clip.
struct RecordSpan {
  std::filesystem::path source;
  double from = 0.0;
  double to = 0.0;
  double at = 0.0;
};

// The text track of the spans' records (read by the family reader of each file), their times
// moved to the clip's; false when they hold none.
bool MakeTelemetryTrack(const std::vector<RecordSpan>& spans, MadeTrack& made);

// The sample descriptions without what tells each file's own bit rates (the btrt boxes, the
// rates of an esds), which says nothing of how its samples are coded.
std::string CodingOf(const Track& track);
// "video", "sound" or "text", for a message.
std::string StreamName(std::string_view handler);

}  // namespace vizo::clip
