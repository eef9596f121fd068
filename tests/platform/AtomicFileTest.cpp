#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;

std::size_t EntryCount(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// A disk that fills up part way must leave the old file whole (or no file where there was
// none), and no temporary file behind.
TEST(AtomicFileTest, AFullDiskLeavesTheOldFileAsItWas) {
  struct Case {
    const char* name;
    const char* old;  // nullptr: no file yet
    std::size_t bytesLeft;
    bool throughAWriter;
  } cases[] = {
      {"replacing, nothing left", "old content", 0, false},
      {"replacing, full part way", "old content", 5, false},
      {"new file, full part way", nullptr, 5, false},
      {"writer, full part way", "old content", 5, true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path file = dir.path() / "setup.xml";
    if (c.old) dir.WriteFile("setup.xml", c.old);
    test::FullDisk disk(c.bytesLeft);
    std::string error;
    const std::string content(4096, 'n');
    // An image encoder writes its file itself; what it wrote is then counted against the disk.
    const auto encoder = [&](const fs::path& temporary) {
      std::ofstream(temporary, std::ios::binary) << content;
      return true;
    };
    const bool written =
        c.throughAWriter ? ReplaceFileAtomically(file, encoder, &error) : WriteFileAtomically(file, content, &error);
    EXPECT_FALSE(written) << c.name;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << c.name << ": " << error;
    if (c.old) {
      EXPECT_EQ(test::ReadBytes(file), c.old) << c.name;
    }
    EXPECT_EQ(EntryCount(dir.path()), c.old ? 1u : 0u) << c.name;
  }
}

TEST(AtomicFileTest, AFailingWriterLeavesTheOldFile) {
  test::TempDir dir;
  const fs::path file = dir.WriteFile("shot.jpg", "old");
  EXPECT_FALSE(ReplaceFileAtomically(file, [](const fs::path&) { return false; }));
  EXPECT_EQ(test::ReadBytes(file), "old");
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

// The replaced file keeps the old file's mode; only a save that asks for it makes a
// read-only file writable again.
TEST(AtomicFileTest, TheModeIsKeptUnlessTheReadOnlyMarkIsCleared) {
  struct Case {
    mode_t before;
    bool clearReadOnly;
    mode_t after;
  } cases[] = {{0444, false, 0444}, {0640, false, 0640}, {0444, true, 0644}, {0400, true, 0600}};
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path file = dir.WriteFile("time.cfg", "old");
    ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    ASSERT_TRUE(WriteFileAtomically(file, "new", nullptr, {.clearReadOnly = c.clearReadOnly}));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before << " " << c.clearReadOnly;
    EXPECT_EQ(test::ReadBytes(file), "new");
  }
}

TEST(AtomicFileTest, AMissingFolderFailsWithAReason) {
  test::TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "missing" / "x", "x", &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace vizo
