#pragma once
// One recording of the recording table, and one file found while scanning.

#include <climits>
#include <cstdint>
#include <string>

#include "catalogue/CameraFamily.h"
#include "platform/NumText.h"

namespace vizo {

enum RecKind : std::int8_t { kKindNormal = 0, kKindEvent = 1, kKindParking = 2 };

// A start time that is not known.
inline constexpr std::int64_t kNoStart = INT64_MIN;

struct RecEntry {
  std::string folderPrefix;  // sub path + "/", empty for the card folder itself
  std::string baseName;      // file name without its last four characters
  std::string extension;     // last three characters, as found ("mp4", "AVI" ...)
  double recId = 0.0;        // date and time digits of the name, see RecordingName.h
  std::int8_t kind = kKindNormal;
  // The key of the recording's rows in its folder's store. Empty: the RecId written
  // "%012.0f", as the camera's tools key them. A recording whose RecId another one of its
  // folder already holds gets a key of its own (see AssignStoreKeys).
  std::string storeKey;
  // Whose camera wrote it, and which camera its file holds. Our own camera's files hold
  // both; other cameras write the rear picture into a file of its own, rearFile (relative to
  // the card like folderPrefix + baseName), empty when there is none.
  CameraFamily family = CameraFamily::Vizo;
  CameraSide camera = CameraSide::Both;
  std::string rearFile = {};
  // The camera's wall clock at the start (seconds since 1970 as if UTC), kNoStart when the
  // name carries none; our own camera's rows read their time from the name itself.
  std::int64_t start = kNoStart;

  std::string StoreKey() const { return storeKey.empty() ? FormatFixed(recId, 0, 12) : storeKey; }

  // "%s%s%s.%s": the file to open.
  std::string FilePath(const std::string& cardFolder) const {
    return cardFolder + folderPrefix + baseName + "." + extension;
  }
  // "%s.%s": what the title shows.
  std::string Title() const { return baseName + "." + extension; }
  // The rear file to open with it, empty when the recording has none of its own.
  std::string RearFilePath(const std::string& cardFolder) const {
    return rearFile.empty() ? std::string() : cardFolder + rearFile;
  }
};

// A file accepted during a scan, before it becomes a table entry.
struct CRecListData {
  std::string folder;    // sub path, empty for the card folder
  std::string fileName;  // with extension, as the file system returned it
};

}  // namespace vizo
