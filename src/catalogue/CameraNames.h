#pragma once
// The file names and folder layouts of the other camera families: which files are their
// recordings, their kind, start time and camera, and how the front and rear files of one
// moment are found to belong together. Our own camera's names stay in RecordingName.h.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CameraFamily.h"
#include "catalogue/RecEntry.h"

namespace vizo {

// What a folder holds that changes how its names read: BlackVue's 22-character names have the
// shape of our own form C, so they are BlackVue's only in a Record folder or beside a name or a
// side file that only BlackVue writes.
struct FolderTraits {
  bool blackVue = false;
  static FolderTraits Of(std::string_view subPath, std::span<const std::string> fileNames);
};

struct CameraName {
  CameraFamily family = CameraFamily::Vizo;
  std::int8_t kind = kKindNormal;
  CameraSide camera = CameraSide::Both;
  // The camera's wall clock at the start, in seconds since 1970 as if it were UTC; kNoStart
  // when the name carries no time (Garmin: the time is in the movie header).
  std::int64_t start = kNoStart;
  // Files of one moment pair only when this matches too (the letters between time and camera
  // that are not a sequence number, e.g. BlackVue's type letter).
  std::string pairTag = {};
  // An interior or extra camera: always a recording of its own.
  bool pairs = true;
};

// Classifies a file of folder subPath ("" for the card folder) by the other families' rules;
// nothing when it is not one of their recording names.
std::optional<CameraName> ClassifyCameraName(std::string_view fileName, std::string_view subPath,
                                             const FolderTraits& traits);

// The camera's wall clock in seconds since 1970 (proleptic Gregorian, no time zone); nothing
// for a date or time out of range.
std::optional<std::int64_t> WallClockSeconds(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DD hh:mm:ss" of such a time.
std::string FormatWallClock(std::int64_t seconds);
// YYMMDDhhmmss of such a time: the RecId our own camera's names give the same second.
double RecIdOfWallClock(std::int64_t seconds);

// The creation time of a movie file's header (moov/mvhd), as the camera's wall clock in
// seconds since 1970; nothing when the file has no readable header or leaves the time 0.
std::optional<std::int64_t> MovieHeaderStart(const std::string& path);

// A file accepted by the other families' rules, before pairing.
struct CameraFile {
  std::string subPath;
  std::string fileName;
  CameraName name;
};

// The recordings the files make: the front and rear files of one family, kind, tag and second
// in one folder (or in sibling Front/Back, F/R folders) become one recording with the front as
// its file and the rear as rearFile; every other file is a one-camera recording.
std::vector<RecEntry> PairCameraFiles(std::span<const CameraFile> files);

}  // namespace vizo
