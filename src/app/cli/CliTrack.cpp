// track and gpx: the sensor track of a recording, read through the player as the viewer
// reads it when the recording is opened.

#include <iostream>
#include <memory>

#include "app/cli/CliCommands.h"
#include "app/cli/HeadlessPlayer.h"
#include "drivedata/SensorTrackBuilder.h"
#include "drivedata/TrackExport.h"

namespace vizo::cli {
namespace {

SensorTrack LoadTrack(const std::string& path) {
  HeadlessPlayer headless(path);
  IStreamParseControl* source = headless.player.RecordSource();
  if (!source) throw CliError(kExitFailed, "no record source for " + path);
  // Whole seconds of the player's duration, as the playback controller sets it.
  const int duration = static_cast<int>(headless.player.DurationMs() / 1000);
  return BuildSensorTrack(*source, duration);
}

void AddTrackCommand(CLI::App& app, CliSelection& selection, const char* name, const char* help,
                     void (*write)(std::ostream&, const SensorTrack&)) {
  auto file = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand(name, help);
  command->add_option("FILE", *file, "A recording file")->required();
  command->callback([&selection, file, write] {
    selection.run = [file, write] {
      write(std::cout, LoadTrack(*file));
      return kExitOk;
    };
  });
}

}  // namespace

void RegisterTrackCommands(CLI::App& app, CliSelection& selection) {
  AddTrackCommand(app, selection, "track",
                  "Print a recording's sensor track: a summary line (duration, distance, average and maximum speed, "
                  "has positions), then one line per second: second, x, y, z, latitude, longitude, G level, speed",
                  &WriteTrackTable);
  AddTrackCommand(app, selection, "gpx", "Write a recording's GPS fixes as a GPX 1.1 track on standard output",
                  &WriteGpx);
}

}  // namespace vizo::cli
