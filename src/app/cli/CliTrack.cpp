// track, gpx and export: the sensor track of a recording, read through the player as the
// viewer reads it when the recording is opened.

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/CliCommands.h"
#include "app/cli/HeadlessPlayer.h"
#include "drivedata/TrackExport.h"
#include "platform/AtomicFile.h"
#include "player/RecordingTrack.h"

namespace vizo::cli {
namespace {

SensorTrack LoadTrack(const std::string& path) {
  HeadlessPlayer headless(path);
  if (!headless.player.RecordSource()) throw CliError(kExitFailed, "no record source for " + path);
  return ReadOpenTrack(headless.player);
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

struct ExportArgs {
  std::string path;
  std::string format;
  std::string out;
};

int Export(const ExportArgs& args) {
  const SensorTrack track = LoadTrack(args.path);
  const TrackFormat format = TrackFormatNamed(args.format).value_or(TrackFormat::kCsv);
  const bool fixes = HasRouteFixes(track);
  if (format != TrackFormat::kCsv && !fixes) {
    throw CliError(kExitFailed, "the recording has no positions to write as " + args.format + ": " + args.path);
  }
  int dropped = 0;
  const std::string text =
      TrackExportText(track, format, std::filesystem::path(args.path).filename().string(), &dropped);
  if (!fixes) std::cerr << "vizoviewer-cli: the recording has no positions; only G is written\n";
  if (dropped)
    std::cerr << "vizoviewer-cli: " << dropped << " fixes with an impossible position or speed were left out\n";
  if (args.out.empty()) {
    std::cout << text;
    return kExitOk;
  }
  std::string error;
  if (!WriteFileAtomically(args.out, text, &error)) throw CliError(kExitFailed, error);
  return kExitOk;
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
  auto args = std::make_shared<ExportArgs>();
  CLI::App* command = app.add_subcommand(
      "export",
      "Write a recording's route as GPX 1.1, KML 2.2 or CSV (one row per second with times, position, "
      "speed and G), to standard output or to a file written as a whole or not at all");
  command->add_option("FILE", args->path, "A recording file")->required();
  command->add_option("--format", args->format, "gpx, kml or csv")
      ->required()
      ->check(CLI::IsMember({"gpx", "kml", "csv"}));
  command->add_option("-o,--output", args->out, "File to write instead of standard output");
  command->callback([&selection, args] { selection.run = [args] { return Export(*args); }; });
}

}  // namespace vizo::cli
