#include "TestRecordings.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "support/FileBytes.h"
#include "support/RunProgram.h"

namespace vizo::test {

TestRecordings& TestRecordings::Shared() {
  static TestRecordings recordings;
  return recordings;
}

// A folder per build of the generator, so a changed generator makes fresh recordings.
TestRecordings::TestRecordings() {
  const auto stamp = std::filesystem::last_write_time(VIZO_RECGEN).time_since_epoch().count();
  folder_ = std::filesystem::current_path() / ("recordings-" + std::to_string(stamp));
  std::filesystem::create_directories(folder_);
}

std::string TestRecordings::Make(const std::string& name, const std::vector<std::string>& args) {
  const auto path = folder_ / name;
  if (std::filesystem::exists(path)) return path.string();
  // Made under a private name and renamed, so parallel test processes never see half a file.
  const auto partial = folder_ / ("partial-" + std::to_string(getpid()) + "-" + name);
  std::vector<std::string> argv = {VIZO_RECGEN, partial.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProgramResult run = RunProgram(argv);
  if (run.exitCode != 0) throw std::runtime_error("vizo-recgen failed for " + name + ": " + run.err);
  std::filesystem::rename(partial, path);
  // Side files the generator wrote beside the recording (a BlackVue camera's .gps and .3gf)
  // go with it.
  for (const char* side : {".gps", ".3gf"}) {
    auto from = partial;
    auto to = path;
    if (std::filesystem::exists(from.replace_extension(side)))
      std::filesystem::rename(from, to.replace_extension(side));
  }
  return path.string();
}

// Tests count on six records from these 3 seconds, two per second.
std::string TestRecordings::TwoCamerasAac() {
  return Make("two_aac.mp4", {"-d", "3", "-v", "160x120@15", "96x64@15", "-a", "aac", "-g", "1"});
}

std::string TestRecordings::OneCameraPcm() { return Make("one_pcm.mov", {"-d", "3", "-v", "160x120@15", "-a", "pcm"}); }

std::string TestRecordings::OneCameraSilent() {
  return Make("one_silent.mp4", {"-d", "2", "-v", "160x120@15", "-a", "none", "--no-records"});
}

std::string TestRecordings::OneCameraAvi() {
  return Make("one_pcm.avi", {"-d", "2", "-v", "160x120@15", "-a", "pcm", "--no-records"});
}

std::string TestRecordings::AudioOnly() { return Make("audio_only.mp4", {"-d", "2", "-v", "none", "-a", "aac"}); }

std::string TestRecordings::ThreeCameras() {
  return Make("three.mp4", {"-d", "2", "-v", "96x64@10", "96x64@10", "96x64@10", "-a", "none"});
}

std::string TestRecordings::GarbageRecords() {
  const std::string records = WriteFile("garbage.txt", "0\tno record at all\n700\t$GPRMC,,V,,,*00\n1200\tx junk\n");
  return Make("garbage_records.mp4", {"-d", "2", "-v", "96x64@10", "-a", "none", "-r", records});
}

// The index stands first, so it survives while the later samples are lost: of 1000 bytes, 600
// stay.
std::string TestRecordings::CutAfterIndex() {
  const std::string whole = Make("index_first.mp4", {"-d", "3", "-v", "160x120@15", "96x64@15", "--index-first"});
  const std::string bytes = ReadBytes(whole);
  return WriteFile("index_first_cut.mp4", bytes.substr(0, bytes.size() * 6 / 10));
}

std::string TestRecordings::WriteFile(const std::string& name, const std::string& bytes) {
  const auto path = folder_ / name;
  const auto partial = folder_ / ("partial-" + std::to_string(getpid()) + "-" + name);
  std::ofstream(partial, std::ios::binary) << bytes;
  std::filesystem::rename(partial, path);
  // Side files the generator wrote beside the recording (a BlackVue camera's .gps and .3gf)
  // go with it.
  for (const char* side : {".gps", ".3gf"}) {
    auto from = partial;
    auto to = path;
    if (std::filesystem::exists(from.replace_extension(side)))
      std::filesystem::rename(from, to.replace_extension(side));
  }
  return path.string();
}

}  // namespace vizo::test
