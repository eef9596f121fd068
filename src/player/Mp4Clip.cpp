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
#include "player/Mp4ClipTrack.h"

namespace vizo {
namespace {

using namespace clip;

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
  Movie nextRear;  // its rear camera's file, joined after rear
  bool withNextRear = false;
  MadeTrack telemetry;
  bool withTelemetry = false;
  ClipPlan plan;
};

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

// The clip's inputs, by the number its samples carry.
enum Input : std::uint8_t { kThis = 0, kRear = 1, kNext = 2, kNextRear = 3 };

std::vector<const Movie*> Inputs(const ClipOfMovie& clip) {
  return {&clip.movie, &clip.rear, &clip.next, &clip.nextRear};
}

// Runs the next recording's samples on after this track's last one, read from input; text
// shows to this recording's end, so the next one's records keep their times.
void JoinTrack(Track& track, const Track& next, double length, Input input) {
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
    sample.input = input;
    track.samples.push_back(sample);
  }
  track.last = track.samples.size();
}

// The rear files' spans of the seconds the front files' records cover.
std::vector<RecordSpan> RearRecords(const ClipOfMovie& clip, std::vector<RecordSpan> front) {
  front[0].source = clip.rear.path;
  if (front.size() > 1 && clip.withNextRear) {
    front[1].source = clip.nextRear.path;
  } else {
    front.resize(1);
  }
  return front;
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
    for (std::size_t t = 0; t < movie.tracks.size(); ++t) {
      JoinTrack(movie.tracks[t], clip.next.tracks[t], end, kNext);
    }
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
    for (Track& track : clip.rear.tracks) {
      for (Sample& sample : track.samples) sample.input = kRear;
    }
    if (clip.withNextRear) {
      if (std::string error = JoinError(clip.rear, clip.nextRear); !error.empty()) {
        return "the rear camera's file: " + error;
      }
      // The rear picture goes on for the seconds the front one does, from the next rear file's start.
      PlanTracks(clip.nextRear, 0.0, static_cast<double>(plan.segment) / movie.timescale - (end - start));
      for (std::size_t t = 0; t < clip.rear.tracks.size(); ++t) {
        JoinTrack(clip.rear.tracks[t], clip.nextRear.tracks[t], std::min(end, clip.rear.length), kNextRear);
      }
    }
    std::uint32_t nextId = NextTrackId(plan.tracks);
    std::vector<Track*> rearVideo;
    for (Track& track : clip.rear.tracks) {
      if (!track.IsVideo() || track.first >= track.last) continue;
      track.trackId = nextId++;
      rearVideo.push_back(&track);
    }
    clip.withRear = !rearVideo.empty();
    plan.tracks.insert(plan.tracks.begin() + static_cast<std::ptrdiff_t>(afterVideo), rearVideo.begin(),
                       rearVideo.end());
  }
  // The positions of a camera that keeps them only with its rear picture come from the rear file.
  if (!HasTextTrack(movie) && (MakeTelemetryTrack(records, clip.telemetry) ||
                               (clip.withRear && MakeTelemetryTrack(RearRecords(clip, records), clip.telemetry)))) {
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

// Whether the request's next recording is read: only for a range past movie's end, and only
// when it starts where movie ends.
bool JoinsNext(const ClipRequest& request, const Movie& movie) {
  return !request.next.empty() && request.to > movie.length &&
         (request.nextStart < 0.0 || std::abs(request.nextStart - movie.length) <= kTripGapSeconds);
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
  if (JoinsNext(request, clip->movie)) {
    if (std::string same = SameFileError(request.next, target); !same.empty()) return Failure(same);
    if (std::string error = LoadMovie(request.next, clip->next); !error.empty()) {
      return Failure("the next recording: " + error);
    }
    clip->withNext = true;
    if (withRear && !request.nextRear.empty()) {
      if (std::string same = SameFileError(request.nextRear, target); !same.empty()) return Failure(same);
      if (std::string error = LoadMovie(request.nextRear, clip->nextRear); !error.empty()) {
        return Failure("the next recording's rear camera file: " + error);
      }
      clip->withNextRear = true;
    }
  }
  if (std::string error = PlanClip(*clip, request); !error.empty()) return Failure(error);
  ClipResult result = WritePlan(clip->plan, Inputs(*clip), target, progress);
  result.withRear = clip->withRear;
  result.joined = clip->withNext;
  result.rearJoined = clip->withRear && clip->withNextRear;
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
  const bool joining = JoinsNext(request, frontClip->movie);
  if (joining) {
    for (const auto* to : {&frontTarget, &rearTarget}) {
      for (const auto* next : {&request.next, &request.nextRear}) {
        if (std::string same = SameFileError(*next, *to); !next->empty() && !same.empty()) return fail(same);
      }
    }
    if (std::string error = LoadMovie(request.next, frontClip->next); !error.empty()) {
      return fail("the next recording: " + error);
    }
    frontClip->withNext = true;
  }
  if (std::string error = PlanClip(*frontClip, request); !error.empty()) return fail(error);
  if (std::string error = LoadMovie(rear, rearClip->movie); !error.empty()) {
    return fail("the rear camera's file: " + error);
  }
  // The rear file's clip covers exactly the seconds of the front one, on into the next rear file.
  ClipRequest rearRequest;
  rearRequest.from = frontClip->plan.start;
  rearRequest.to = frontClip->plan.start + static_cast<double>(frontClip->plan.segment) / frontClip->plan.timescale;
  rearRequest.exactStart = true;
  if (joining && !request.nextRear.empty() && rearRequest.to > rearClip->movie.length) {
    if (std::string error = LoadMovie(request.nextRear, rearClip->next); !error.empty()) {
      return fail("the next recording's rear camera file: " + error);
    }
    rearClip->withNext = true;
    if (std::string error = JoinError(rearClip->movie, rearClip->next); !error.empty()) {
      return fail("the rear camera's file: " + error);
    }
  }
  const std::string rearError = PlanClip(*rearClip, rearRequest);
  const bool rearHasRange = rearError.empty();
  const std::uint64_t total = frontClip->plan.dataBytes + (rearHasRange ? rearClip->plan.dataBytes : 0);
  const double frontShare =
      total > 0 ? static_cast<double>(frontClip->plan.dataBytes) / static_cast<double>(total) : 1.0;
  const auto part = [&](double from, double share) -> ClipProgress {
    if (!progress) return {};
    return [&progress, from, share](double done) { return progress(from + share * done); };
  };
  result.front = WritePlan(frontClip->plan, Inputs(*frontClip), frontTarget, part(0.0, frontShare));
  if (!result.front.ok) return result;
  result.front.joined = frontClip->withNext;
  if (!rearHasRange) {
    // A rear file that ends before the range (or holds nothing of it): the front clip alone, said.
    result.rear.error = "the rear camera's file: " + rearError;
    return result;
  }
  result.rear = WritePlan(rearClip->plan, Inputs(*rearClip), rearTarget, part(frontShare, 1.0 - frontShare));
  result.rear.joined = result.rear.ok && rearClip->withNext;
  result.front.rearJoined = result.rear.joined;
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
