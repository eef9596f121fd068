// probe and grab: the media player without a window.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <iostream>
#include <optional>

#include "app/cli/CliCommands.h"
#include "app/cli/HeadlessPlayer.h"
#include "platform/AtomicFile.h"
#include "player/FileFamily.h"
#include "player/MediaPlayer.h"

namespace vizo::cli {
namespace {

constexpr int kSettleTimeoutMs = 5000;
// The frame shown at a moment starts at most one frame interval before it; a second covers
// the slowest frame rate a camera records at.
constexpr std::int64_t kMaxFrameAgeMs = 1000;

const char* AudioName(CMediaGraph::AudioKind kind) {
  switch (kind) {
    case CMediaGraph::AudioKind::Pcm:
      return "pcm";
    case CMediaGraph::AudioKind::Aac:
      return "aac";
    default:
      return "none";
  }
}

int Probe(const std::string& path) {
  HeadlessPlayer headless(path);
  CMediaPlayer& player = headless.player;
  std::cout << "video_streams\t" << player.VideoStreamCount() << '\n'
            << "duration_ms\t" << player.DurationMs() << '\n'
            << "audio\t" << AudioName(player.Audio()) << '\n';
  // The camera family whose positions and G values the file holds; none when it holds none.
  const std::optional<CameraFamily> family = ProbeFileFamily(path);
  std::cout << "family\t" << (family ? FamilyName(*family) : std::string_view("none")) << '\n';
  return kExitOk;
}

int Grab(const std::string& path, int ms, int channel, const std::string& out) {
  const QString outName = QString::fromStdString(out);
  // The suffix alone picks the encoder, in either letter case: "Shot.JPEG" gives JPG. Any other
  // ending leaves null and ends the command before the recording is opened.
  const char* format = outName.endsWith(".jpg", Qt::CaseInsensitive) || outName.endsWith(".jpeg", Qt::CaseInsensitive)
                           ? "JPG"
                       : outName.endsWith(".bmp", Qt::CaseInsensitive) ? "BMP"
                                                                       : nullptr;
  if (!format) throw CliError(kExitUsage, "OUT must end in .jpg, .jpeg or .bmp");
  HeadlessPlayer headless(path);
  CMediaPlayer& player = headless.player;
  player.SeekMs(ms);
  // The wait is bounded by kSettleTimeoutMs and its outcome is not looked at here; the test of the
  // frame's own time below decides whether the picture is good enough.
  if (player.HasGraphManager()) player.WaitUntilSettled(kSettleTimeoutMs);
  QImage frame;
  if (!player.GetCurrentImage(channel, frame))
    throw CliError(kExitFailed, "no frame on channel " + std::to_string(channel));
  // A seek past the end, or past the break of a cut-off file, decodes nothing new and leaves
  // the frame the file opened with: never hand that out as the frame at ms.
  const std::optional<std::int64_t> frameMs = player.Graph()->CurrentFrameMs(channel);
  // The empty case is tested first, so the later dereferences are valid. For ms = 5000 a frame at
  // 4967 is 33 ms old and passes, one at 4000 just passes, one at 3999 is too old, and one at 5010
  // is refused because it starts after the requested moment.
  if (!frameMs || *frameMs > ms || ms - *frameMs > kMaxFrameAgeMs) {
    throw CliError(kExitFailed, "the recording has no frame at " + std::to_string(ms) + " ms (length " +
                                    std::to_string(player.DurationMs()) + " ms)");
  }
  // Encoding goes to memory first, so a failure there ends the command before OUT is touched.
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!frame.save(&buffer, format)) throw CliError(kExitFailed, "cannot encode the frame");
  std::string error;
  if (!WriteFileAtomically(out, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())),
                           &error)) {
    throw CliError(kExitFailed, "cannot write " + out + ": " + error);
  }
  return kExitOk;
}

}  // namespace

void RegisterPlayerCommands(CLI::App& app, CliSelection& selection) {
  auto* probe = app.add_subcommand(
      "probe",
      "Open a recording and print its streams, length, sound and the camera family of its GPS and G-sensor "
      "records (none when it has none)");
  auto probePath = std::make_shared<std::string>();
  probe->add_option("FILE", *probePath, "Recording file")->required();
  probe->callback([&selection, probePath] { selection.run = [probePath] { return Probe(*probePath); }; });

  auto* grab = app.add_subcommand("grab", "Save the frame of one camera at a time as JPEG or BMP");
  struct GrabArgs {
    std::string path;
    int ms = 0;
    int channel = 0;
    std::string out;
  };
  auto args = std::make_shared<GrabArgs>();
  grab->add_option("FILE", args->path, "Recording file")->required();
  grab->add_option("MS", args->ms, "Position in milliseconds")->required()->check(CLI::NonNegativeNumber);
  grab->add_option("CHANNEL", args->channel, "0 front, 1 rear")->required()->check(CLI::Range(0, 1));
  grab->add_option("OUT", args->out, "Image file (.jpg or .bmp)")->required();
  grab->callback(
      [&selection, args] { selection.run = [args] { return Grab(args->path, args->ms, args->channel, args->out); }; });
}

}  // namespace vizo::cli
