#pragma once
// Small recordings made with vizo-recgen on first use and kept in the test's build folder,
// so the many test processes of one run share them.

#include <filesystem>
#include <string>
#include <vector>

namespace vizo::test {

class TestRecordings {
 public:
  // The shared set of the running test program.
  static TestRecordings& Shared();

  // Path of a recording made with the given vizo-recgen arguments (made on first request).
  std::string Make(const std::string& name, const std::vector<std::string>& args);

  // The standard recordings the player tests use.
  std::string TwoCamerasAac();    // 160x120 front, 96x64 rear, 15 fps, AAC, 3 s, route records
  std::string OneCameraPcm();     // .mov, 160x120, PCM, 3 s, route records
  std::string OneCameraSilent();  // 160x120, no audio, no text track, 2 s
  std::string OneCameraAvi();     // AVI, 160x120, PCM, no text track, 2 s
  std::string AudioOnly();        // no video, AAC, route records
  std::string ThreeCameras();     // three video streams
  std::string GarbageRecords();   // a text track whose records are not sensor records
  // A two-camera recording with its index first, cut off after 60 % of its bytes: it opens,
  // but its streams break off in the middle.
  std::string CutAfterIndex();

  // A file with the given bytes beside the recordings.
  std::string WriteFile(const std::string& name, const std::string& bytes);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  TestRecordings();
  std::filesystem::path folder_;
};

}  // namespace vizo::test
