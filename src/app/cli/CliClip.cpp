// clip: a time range of a recording written as a new MP4 file without re-encoding.

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/CliCommands.h"
#include "platform/NumText.h"
#include "player/Mp4Clip.h"

namespace vizo::cli {
namespace {

struct ClipArgs {
  std::string path;
  double from = 0.0;
  double to = 0.0;
  std::string out;
  std::string rear;
  std::string rearOut;
  bool oneFile = false;
  std::string next;
  std::string nextRear;
};

int Clip(const ClipArgs& args) {
  RequireInputFile(args.path);
  if (!args.rear.empty()) RequireInputFile(args.rear);
  if (args.to <= args.from) throw CliError(kExitUsage, "--to must be after --from");
  if (args.oneFile && args.rear.empty()) throw CliError(kExitUsage, "--one-file needs --rear");
  if (args.oneFile && !args.rearOut.empty()) throw CliError(kExitUsage, "--one-file writes no --rear-output");
  if (!args.next.empty()) RequireInputFile(args.next);
  if (!args.nextRear.empty()) {
    if (args.rear.empty() || args.next.empty()) throw CliError(kExitUsage, "--next-rear needs --rear and --next");
    RequireInputFile(args.nextRear);
  }
  ClipRequest request{args.from, args.to};
  request.next = args.next;
  request.nextRear = args.nextRear;
  const auto printFront = [&](const ClipResult& front) {
    std::cout << "start\t" << FormatFixed(front.start, 3) << "\nend\t" << FormatFixed(front.end, 3) << "\noutput\t"
              << LineField(args.out) << '\n';
    if (front.joined) std::cout << "joined\t" << LineField(args.next) << '\n';
  };
  // A joined clip whose rear video has no next file to go on into ends it with this recording.
  const auto printRearJoin = [&](bool frontJoined, bool rearJoined) {
    if (rearJoined) {
      std::cout << "rear_joined\t" << LineField(args.nextRear) << '\n';
    } else if (frontJoined) {
      std::cerr << "the front camera goes on into the next recording; the rear camera's video ends with this one\n";
    }
  };
  if (args.rear.empty() || args.oneFile) {
    request.rear = args.rear;
    const ClipResult clip = CutMp4Clip(args.path, args.out, request);
    if (!clip.ok) throw CliError(kExitFailed, "cannot write the clip: " + clip.error);
    printFront(clip);
    if (args.oneFile && !clip.withRear) std::cerr << "the rear camera's file holds nothing of the range\n";
    if (clip.withRear) printRearJoin(clip.joined, clip.rearJoined);
    return kExitOk;
  }
  const std::string rearOut = args.rearOut.empty() ? RearClipPath(args.out).string() : args.rearOut;
  const TwoFileClipResult clips = CutTwoFileClip(args.path, args.rear, args.out, rearOut, request);
  if (!clips.front.ok) throw CliError(kExitFailed, "cannot write the clip: " + clips.front.error);
  printFront(clips.front);
  if (!clips.rear.ok) {
    std::cerr << clips.rear.error << "; only the front clip was written\n";
    return kExitOk;
  }
  std::cout << "rear_output\t" << LineField(rearOut) << '\n';
  printRearJoin(clips.front.joined, clips.rear.joined);
  return kExitOk;
}

}  // namespace

void RegisterClipCommands(CLI::App& app, CliSelection& selection) {
  auto args = std::make_shared<ClipArgs>();
  CLI::App* command = app.add_subcommand(
      "clip",
      "Write seconds FROM to TO of a recording as a new MP4 file without re-encoding (every video stream, "
      "the sound and the text track with positions, speed and G), starting at the key frame at or before "
      "FROM; prints the start and end written");
  command->add_option("FILE", args->path, "A recording file (MP4 or MOV)")->required();
  command->add_option("--from", args->from, "Start, seconds")->required()->check(CLI::NonNegativeNumber);
  command->add_option("--to", args->to, "End, seconds (past the end: the end)")
      ->required()
      ->check(CLI::NonNegativeNumber);
  command->add_option("-o,--output", args->out, "The clip file to write")->required();
  command->add_option("--rear", args->rear, "The rear camera's file of a two-file recording, cut to the same seconds");
  command->add_option("--rear-output", args->rearOut, "The rear clip file (default: OUTPUT with _rear before .mp4)");
  command->add_flag("--one-file", args->oneFile,
                    "With --rear: one clip file holding both cameras' video (front first), the front's sound and "
                    "its positions");
  command->add_option("--next", args->next,
                      "The next recording of the trip, starting where FILE ends: a --to past FILE's end goes on "
                      "into it, joined into the one clip (its streams must be coded as FILE's)");
  command->add_option("--next-rear", args->nextRear,
                      "With --rear and --next: the next recording's rear camera file, which the rear clip (or the "
                      "rear video of --one-file) goes on into; without it the rear video ends with FILE's");
  command->callback([&selection, args] { selection.run = [args] { return Clip(*args); }; });
}

}  // namespace vizo::cli
