// vizo-recgen: writes a recording like the camera's (one or two H.264 video streams, AAC,
// PCM or no sound, and a timed text track with NMEA and G-sensor records) using ffmpeg.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "FamilyBoxes.h"
#include "FfmpegCommand.h"
#include "RouteRecords.h"

using namespace vizo::recgen;

namespace {

// Reads the command line into a recording and a route, puts the records into a temporary SRT file
// beside the output, and lets ffmpeg join them with generated pictures and sound. The records are
// generated from the route unless a record file is given. The SRT file must exist until ffmpeg has
// ended and is removed afterwards. The exit status is 1 when ffmpeg fails and 2 for an exception,
// such as a malformed video size.
VideoSpec ParseVideo(const std::string& text) {
  VideoSpec v;
  char end = 0;
  // The final %c catches trailing characters: "320x240@15" fills three fields and passes, while
  // "320x240@15p" fills four and is refused.
  if (std::sscanf(text.c_str(), "%dx%d@%d%c", &v.width, &v.height, &v.fps, &end) != 3 || v.width <= 0 ||
      v.height <= 0 || v.fps <= 0) {
    throw CLI::ValidationError("video", "expected WxH@FPS: " + text);
  }
  return v;
}

// SRT writes a comma before the milliseconds: 3661007 becomes "01:01:01,007".
std::string SrtTime(std::uint32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u,%03u", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return text;
}

// One cue per record, each lasting until the next one, so the text track holds exactly one
// sample per record at the record's time.
// The last cue ends with the recording, so the text track never outlasts the video.
void WriteSrt(const std::string& path, const std::vector<TimedRecord>& records, std::uint32_t durationMs) {
  std::ofstream out(path);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint32_t start = records[i].timeMs;
    // Records at 0 and 500 ms in a one-second recording give the cues 0 to 500 and 500 to 1000;
    // the last would run to 1500 without the limit.
    std::uint32_t end = i + 1 < records.size() ? records[i + 1].timeMs : std::min(start + 1000, durationMs);
    // Two records with the same time, or a last one at or past the end, would make an empty or
    // backward cue; it gets one millisecond.
    if (end <= start) end = start + 1;
    // Cue numbers start at 1, and the blank line ends the cue, so a record's text must not contain
    // a blank line itself.
    out << i + 1 << '\n' << SrtTime(start) << " --> " << SrtTime(end) << '\n' << records[i].text << "\n\n";
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes a dash camera style test recording with ffmpeg"};
  RecordingSpec recording;
  RouteOptions route;
  std::vector<std::string> videos = {"320x240@15", "160x120@15"};
  std::string recordFile;
  bool noRecords = false;
  bool printEnd = false;
  std::string family = "vizo";
  app.add_option("out", recording.outPath, "Recording to write (.mp4, .mov; .avi with --codec mjpeg and --no-records)")
      ->required();
  app.add_option("-d,--duration", recording.durationSec, "Length in seconds")->check(CLI::PositiveNumber);
  app.add_option("-v,--video", videos, "Video streams as WxH@FPS, front first; 'none' for no video");
  app.add_option("-a,--audio", recording.audio, "none, aac or pcm")->check(CLI::IsMember({"none", "aac", "pcm"}));
  app.add_option("-b,--bitrate", recording.bitrateKbps, "Video bit rate in kbit/s");
  app.add_option("-r,--records", recordFile, "Records to store: lines of TIMEMS<TAB>TEXT");
  app.add_flag("--no-records", noRecords, "Write no text track");
  app.add_flag("--index-first", recording.indexFirst, "Put the container index before the media data");
  app.add_flag("--fragmented", recording.fragmented,
               "Write a fragmented MP4: an empty index and one movie fragment per keyframe, as cameras do that must "
               "survive a power cut");
  app.add_option("--codec", recording.codec, "Video coding: h264 or mjpeg")->check(CLI::IsMember({"h264", "mjpeg"}));
  app.add_option("--grain", recording.grain, "Moving noise over the pictures (0-100), as a camera sensor shows");
  app.add_option("--pattern", recording.pattern, "Picture of every camera (default: one per camera)")
      ->check(CLI::IsMember(PatternNames()));
  app.add_option("--pix-fmt", recording.pixelFormat, "YUV layout of the video, e.g. yuv420p, yuv444p, yuv420p10le");
  app.add_option("--colour", recording.colour,
                 "auto (untagged limited range, BT.709 for HD, BT.601 for SD), or bt601, bt709, bt601-full, "
                 "bt709-full, tagged")
      ->check(CLI::IsMember(ColourNames()));
  app.add_option("--sar", recording.sampleAspect, "Pixel shape N:D of the video, e.g. 4:3 (default square)");
  app.add_option("--lat", route.latitude, "Start latitude of the generated drive");
  app.add_option("--lon", route.longitude, "Start longitude of the generated drive");
  app.add_option("--heading", route.headingDeg, "Start heading in degrees");
  app.add_option("--speed-from", route.speedFromKmh, "Speed at the start, km/h");
  app.add_option("--speed-to", route.speedToKmh, "Speed at the end, km/h");
  app.add_option("--start", route.startStamp, "Clock time of the first record, YYYYMMDDhhmmss");
  app.add_option("-g,--g-event", route.gEventSeconds, "Seconds with a G spike");
  app.add_option("--seed", route.seed, "Seed of the sensor noise");
  app.add_option("--fixes-per-second", route.fixesPerSecond,
                 "Fixes a second (1, 2, 4, 5 or 10) for the families whose records time them finer than the second: "
                 "nmea, nmea-gga, blackvue, blackvue-side")
      ->check(CLI::IsMember({1, 2, 4, 5, 10}));
  app.add_flag("--print-end", printEnd, "Print where the drive ends: LAT LON HEADING");
  app.add_option("--family", family,
                 "Camera family whose GPS and G-sensor records to write: vizo (our camera's text track), novatek "
                 "(freeGPS blocks, A119 v3 layout, with their index), novatek-nvtk (nvtk layout), novatek-scan (nvtk "
                 "layout without an index), blackvue (free box with gps and 3gf), blackvue-side (.gps and .3gf side "
                 "files), garmin (uuid records), 70mai (GPS box), nmea (GNRMC text track), nmea-gga (GNGGA only), "
                 "thinkware (gsensori;GNRMC "
                 "text track); other families than vizo write one video stream unless -v is given")
      ->check(CLI::IsMember(FamilyNames()));
  CLI11_PARSE(app, argc, argv);

  try {
    const bool otherFamily = family != "vizo";
    if (otherFamily && !recordFile.empty()) throw std::runtime_error("--records goes with --family vizo only");
    if (route.fixesPerSecond > 1 && !TakesSeveralFixesASecond(family))
      throw std::runtime_error("--fixes-per-second goes with a family that times its fixes finer than the second");
    if (otherFamily && (recording.indexFirst || recording.fragmented))
      throw std::runtime_error("--family " + family + " writes the index after the media data");
    // Those cameras keep front and rear in separate files.
    if (otherFamily && app.count("--video") == 0) videos = {"320x240@15"};
    if (!(videos.size() == 1 && videos[0] == "none")) {
      for (const auto& v : videos) recording.videos.push_back(ParseVideo(v));
    }
    std::filesystem::path srt;
    route.durationSec = static_cast<int>(recording.durationSec);
    std::vector<RoutePoint> points;
    if (otherFamily && !noRecords) points = MakeRoute(route);
    if (!noRecords && IsTextFamily(family)) {
      const auto records = !otherFamily ? (recordFile.empty() ? MakeRouteRecords(route) : ReadRecordFile(recordFile))
                                        : FamilyTextRecords(family, points);
      if (otherFamily) {
        // A QuickTime text track, which is where those cameras keep their sentences.
        recording.subtitleTag = "text";
        recording.container = "mov";
      }
      if ((family == "nmea-gga" || family == "garmin-pndm") && !points.empty()) {
        // GGA and PNDM have no date: the movie's creation time gives it.
        const ClockTime& c = points.front().clock;
        char iso[32];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                      c.second);
        recording.creationTime = iso;
      }
      srt = std::filesystem::path(recording.outPath).replace_extension(".records.srt");
      WriteSrt(srt.string(), records, static_cast<std::uint32_t>(recording.durationSec * 1000));
      recording.subtitlePath = srt.string();
    }
    const int status = RunProgram(FfmpegArguments(recording));
    if (!srt.empty()) std::filesystem::remove(srt);
    if (status != 0) {
      std::cerr << "vizo-recgen: ffmpeg failed (" << status << ")\n";
      return 1;
    }
    if (!noRecords && !IsTextFamily(family)) WriteFamilyTelemetry(recording.outPath, family, points);
    if (!noRecords && family == "garmin-pndm") WriteGarminPndm(recording.outPath, points);
    if (printEnd) std::printf("%.7f %.7f %.1f\n", route.latitude, route.longitude, route.headingDeg);
  } catch (const std::exception& e) {
    std::cerr << "vizo-recgen: " << e.what() << '\n';
    return 2;
  }
  return 0;
}
