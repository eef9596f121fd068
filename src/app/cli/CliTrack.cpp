// track and gpx: the sensor track of a recording, read through the player as the viewer
// reads it when the recording is opened.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>

#include "app/cli/CliCommands.h"
#include "app/cli/HeadlessPlayer.h"
#include "drivedata/SensorTrackBuilder.h"
#include "drivedata/TrackExport.h"
#include "platform/RecordingLimits.h"

namespace vizo::cli {
namespace {

SensorTrack LoadTrack(const std::string& path) {
  HeadlessPlayer headless(path);
  IStreamParseControl* source = headless.player.RecordSource();
  if (!source) throw CliError(kExitFailed, "no record source for " + path);
  // Whole seconds of the player's duration, as the playback controller sets it; a length
  // beyond any real recording is cut to the longest there can be before it is narrowed.
  const int duration =
      static_cast<int>(std::min<std::int64_t>(headless.player.DurationMs() / 1000, kMaxRecordingSeconds));
  return BuildSensorTrack(*source, duration);
}

void AddTrackCommand(CLI::App& app, CliSelection& selection, const char* name, const char* help,
                     void (*write)(const SensorTrack&)) {
  auto file = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand(name, help);
  command->add_option("FILE", *file, "A recording file")->required();
  command->callback([&selection, file, write] {
    selection.run = [file, write] {
      write(LoadTrack(*file));
      return kExitOk;
    };
  });
}

}  // namespace

void RegisterTrackCommands(CLI::App& app, CliSelection& selection) {
  AddTrackCommand(app, selection, "track",
                  "Print a recording's sensor track: a summary line (duration, distance, average and maximum speed, "
                  "has positions), then one line per second: second, x, y, z, latitude, longitude, G level, speed",
                  [](const SensorTrack& track) { WriteTrackTable(std::cout, track); });
  AddTrackCommand(app, selection, "gpx",
                  "Write a recording's GPS fixes as a GPX 1.1 track on standard output (the fixes of the track: "
                  "sentences with a wrong checksum, impossible positions or speeds are not among them)",
                  [](const SensorTrack& track) {
                    if (const int dropped = WriteGpx(std::cout, track)) {
                      std::cerr << "vizoviewer-cli: " << dropped
                                << " fixes with an impossible position or speed were left out\n";
                    }
                  });
}

}  // namespace vizo::cli
