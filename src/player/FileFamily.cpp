#include "player/FileFamily.h"

#include "player/AviTextStreamReader.h"
#include "player/BlackVueTelemetry.h"
#include "player/BoxTelemetry.h"
#include "player/CountingFile.h"
#include "player/FreeGpsTelemetry.h"
#include "player/Mp4TopLevel.h"
#include "player/NmeaTextReader.h"

namespace vizo {
namespace {

std::unique_ptr<IRecordReader> Decoded(std::optional<Telemetry> telemetry, const CCountingFile& file,
                                       std::uint64_t extraBytes = 0) {
  return std::make_unique<CTelemetryReader>(std::move(*telemetry), file.BytesRead() + extraBytes);
}

// Every family's boxes, looked for in the top-level boxes read once; the text track comes
// after the camera boxes, since some of those cameras also write a text track of their own.
std::unique_ptr<IRecordReader> OpenMp4(std::unique_ptr<CCountingFile> file, const std::string& path,
                                       std::optional<CameraFamily>& family) {
  const auto layout = ReadMp4TopLevel(*file);
  if (!layout) return nullptr;
  if (auto t = ReadIndexedFreeGps(*file, *layout)) {
    family = CameraFamily::Novatek;
    return Decoded(std::move(t), *file);
  }
  if (auto t = ReadSeventyMaiGps(*file, *layout)) {
    family = CameraFamily::SeventyMai;
    return Decoded(std::move(t), *file);
  }
  if (auto t = ReadGarminUuid(*layout)) {
    family = CameraFamily::Garmin;
    return Decoded(std::move(t), *file);
  }
  if (auto t = ReadBlackVueBoxes(*file, *layout)) {
    family = CameraFamily::BlackVue;
    return Decoded(std::move(t), *file);
  }
  // The text track reader takes the file only when the file has a text track.
  if (auto track = CMp4TextTrackReader::Open(file, *layout)) {
    CameraFamily textFamily = CameraFamily::Vizo;
    auto reader = OpenTextTrackRecords(std::move(track), MovieCreationUnix(*layout), textFamily);
    family = textFamily;
    return reader;
  }
  std::uint64_t sideBytes = 0;
  if (auto t = ReadBlackVueSideFiles(path, sideBytes)) {
    family = CameraFamily::BlackVue;
    return Decoded(std::move(t), *file, sideBytes);
  }
  if (auto t = ScanFreeGps(*file, *layout)) {
    family = CameraFamily::Novatek;
    return Decoded(std::move(t), *file);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<IRecordReader> OpenFamilyRecordReader(const std::string& utf8Path,
                                                      std::optional<CameraFamily>& family) {
  family.reset();
  auto file = std::make_unique<CCountingFile>(utf8Path);
  if (!file->IsOpen() || file->Size() < 12) return nullptr;
  char head[12] = {};
  if (!file->ReadAt(0, head, sizeof head)) return nullptr;
  const std::string_view bytes(head, sizeof head);
  if (bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "AVI ") {
    auto reader = CAviTextStreamReader::Open(std::move(file));
    if (reader) family = CameraFamily::Vizo;
    return reader;
  }
  if (IsMp4TopLevelType(bytes.substr(4, 4))) return OpenMp4(std::move(file), utf8Path, family);
  return nullptr;
}

std::optional<CameraFamily> ProbeFileFamily(const std::string& utf8Path) {
  std::optional<CameraFamily> family;
  OpenFamilyRecordReader(utf8Path, family);
  return family;
}

}  // namespace vizo
