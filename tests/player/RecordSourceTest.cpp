#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "player/CountingFile.h"
#include "player/Mp4TextTrackReader.h"
#include "player/RecordSource.h"
#include "support/FileBytes.h"

namespace vizo {
namespace {

using test::TestRecordings;

struct Record {
  std::string text;
  std::uint32_t timeMs;
};

// Reads every record the way the sensor track does: fresh buffer and size, stop on E_FAIL or 38.
std::vector<Record> ReadAll(IStreamParseControl& source, std::size_t limit = 10000) {
  std::vector<Record> records;
  for (;;) {
    char buffer[IStreamParseControl::kRecordBufferSize] = {};
    std::int32_t size = IStreamParseControl::kRecordBufferSize;
    std::uint32_t timeMs = 0;
    const HRESULT hr = source.ReadTextRecord(buffer, &size, &timeMs);
    if (hr == E_FAIL || hr == kEndOfFileStatus) break;
    records.push_back({buffer, timeMs});
    if (records.size() > limit) break;
  }
  return records;
}

bool NmeaChecksumValid(const std::string& sentence) {
  const auto star = sentence.rfind('*');
  if (sentence.empty() || sentence[0] != '$' || star == std::string::npos) return false;
  unsigned sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  char expected[3];
  std::snprintf(expected, sizeof expected, "%02X", sum);
  return sentence.substr(star + 1) == expected;
}

TEST(RecordSourceTest, ReadsEveryRecordWithItsTimeInOrder) {
  CRecordSource source(TestRecordings::Shared().TwoCamerasAac());
  EXPECT_EQ(source.SetSourceFlag(0), S_OK);
  const auto records = ReadAll(source);
  ASSERT_EQ(records.size(), 6u);  // 3 s: one sentence and one G line per second
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].timeMs, i * 500) << i;
    if (i % 2 == 0) {
      EXPECT_EQ(records[i].text.rfind("$GPRMC,", 0), 0u) << records[i].text;
      EXPECT_TRUE(NmeaChecksumValid(records[i].text)) << records[i].text;
    } else {
      int x = 0, y = 0, z = 0;
      unsigned hx = 0, hy = 0, hz = 0;
      char sx = 0, sy = 0, sz = 0;
      EXPECT_EQ(std::sscanf(records[i].text.c_str(), "x %1c%03d[%04x] y %1c%03d[%04x] z %1c%03d[%04x]", &sx, &x, &hx,
                            &sy, &y, &hy, &sz, &z, &hz),
                9)
          << records[i].text;
    }
  }
  // The drive starts where it should.
  EXPECT_NE(records[0].text.find(",A,3730.1014,N,12647.3599,E,"), std::string::npos) << records[0].text;
  // Second 1 carries a G spike.
  EXPECT_EQ(records[3].text.rfind("x -", 0), 0u) << records[3].text;
  // After the end every further call keeps saying so.
  char buffer[16] = {};
  std::int32_t size = 16;
  std::uint32_t timeMs = 0;
  EXPECT_EQ(source.ReadTextRecord(buffer, &size, &timeMs), E_FAIL);
}

TEST(RecordSourceTest, ReadsRecordsFromMovAndPassesOtherTextUntouched) {
  CRecordSource mov(TestRecordings::Shared().OneCameraPcm());
  EXPECT_EQ(ReadAll(mov).size(), 6u);

  CRecordSource garbage(TestRecordings::Shared().GarbageRecords());
  const auto records = ReadAll(garbage);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].text, "no record at all");
  EXPECT_EQ(records[1].text, "$GPRMC,,V,,,*00");
  EXPECT_EQ(records[1].timeMs, 700u);
  EXPECT_EQ(records[2].text, "x junk");
  EXPECT_EQ(records[2].timeMs, 1200u);
}

TEST(RecordSourceTest, FilesWithoutRecordsEndAtOnce) {
  auto& rec = TestRecordings::Shared();
  const std::string full = rec.TwoCamerasAac();
  const std::string bytes = test::ReadBytes(full);
  const std::vector<std::string> paths = {
      rec.OneCameraSilent(),
      (rec.Folder() / "missing.mp4").string(),
      rec.WriteFile("empty.mp4", ""),
      rec.WriteFile("garbage.mp4", std::string(5000, 'Z')),
      rec.WriteFile("truncated.mp4", bytes.substr(0, bytes.size() / 2)),
      rec.WriteFile("lying_box.mp4", std::string("\0\0\0\x20"
                                                 "ftypisom",
                                                 12) +
                                         std::string("\xff\xff\xff\xff"
                                                     "moov",
                                                     8)),
      rec.Folder().string(),  // a folder, not a file
  };
  for (const auto& path : paths) {
    CRecordSource source(path);
    EXPECT_TRUE(ReadAll(source).empty()) << path;
  }
}

// Sample tables that claim four billion samples of a fixed size end like any other file.
TEST(RecordSourceTest, LyingSampleCountsAreBounded) {
  auto& rec = TestRecordings::Shared();
  std::string bytes = test::ReadBytes(rec.TwoCamerasAac());
  int patched = 0;
  for (auto pos = bytes.find("stsz"); pos != std::string::npos; pos = bytes.find("stsz", pos + 4), ++patched) {
    ASSERT_LE(pos + 16, bytes.size());
    bytes.replace(pos + 8, 8, std::string("\0\0\0\x02\xff\xff\xff\xff", 8));
  }
  ASSERT_GE(patched, 3);
  const std::string path = rec.WriteFile("lying_count.mp4", bytes);
  CRecordSource source(path);
  EXPECT_LE(ReadAll(source).size(), 6u);
  // Two-byte samples cannot outnumber half the file: a lie costs no more than the file holds.
  const auto reader = CMp4TextTrackReader::Open(std::make_unique<CCountingFile>(path));
  ASSERT_TRUE(reader);
  EXPECT_LE(reader->SampleCount(), bytes.size() / 2 + 1);
}

TEST(RecordSourceTest, LongRecordIsCutToTheBuffer) {
  auto& rec = TestRecordings::Shared();
  const std::string records = rec.WriteFile("long.txt", "100\t" + std::string(1500, 'a') + "\n");
  CRecordSource source(rec.Make("long_record.mp4", {"-d", "1", "-v", "64x48@5", "-a", "none", "-r", records}));
  char buffer[IStreamParseControl::kRecordBufferSize];
  std::memset(buffer, 0x55, sizeof buffer);
  std::int32_t size = IStreamParseControl::kRecordBufferSize;
  std::uint32_t timeMs = 0;
  ASSERT_EQ(source.ReadTextRecord(buffer, &size, &timeMs), S_OK);
  EXPECT_EQ(size, 1023);
  EXPECT_EQ(buffer[1023], '\0');
  EXPECT_EQ(timeMs, 100u);
  // Null arguments end the reading instead of counting as a record.
  EXPECT_EQ(source.ReadTextRecord(nullptr, &size, &timeMs), E_FAIL);
}

TEST(RecordSourceTest, ReadsOnlyTheIndexAndTheTextSamples) {
  const std::string path = TestRecordings::Shared().TwoCamerasAac();
  auto reader = CMp4TextTrackReader::Open(std::make_unique<CCountingFile>(path));
  ASSERT_TRUE(reader);
  std::string text;
  std::uint32_t timeMs = 0;
  int count = 0;
  while (reader->Next(text, timeMs)) ++count;
  EXPECT_EQ(count, 6);
  const auto fileSize = std::filesystem::file_size(path);
  EXPECT_LT(reader->BytesRead() * 10, fileSize) << reader->BytesRead() << " of " << fileSize;
}

// Cameras that must survive a power cut write fragmented files: an empty index and the
// samples described by one movie fragment after another. Their records are the same.
TEST(RecordSourceTest, ReadsFragmentedFilesLikeWholeOnes) {
  auto& rec = TestRecordings::Shared();
  const std::vector<std::string> args = {"-d", "3", "-v", "160x120@15", "96x64@15", "-a", "aac", "-g", "1"};
  std::vector<std::string> fragmentedArgs = args;
  fragmentedArgs.push_back("--fragmented");
  const std::string fragmented = rec.Make("fragmented.mp4", fragmentedArgs);
  ASSERT_NE(test::ReadBytes(fragmented).find("moof"), std::string::npos);
  CRecordSource whole(rec.Make("unfragmented.mp4", args));
  CRecordSource parts(fragmented);
  const auto expected = ReadAll(whole);
  ASSERT_EQ(expected.size(), 6u);
  const auto records = ReadAll(parts);
  ASSERT_EQ(records.size(), expected.size());
  // Without an edit list the muxer shifts every track by the sound's priming (1024 samples,
  // 21 ms), so the times agree to within that.
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].text, expected[i].text) << i;
    EXPECT_NEAR(static_cast<double>(records[i].timeMs), static_cast<double>(expected[i].timeMs), 25.0) << i;
  }
  EXPECT_TRUE(parts.ReadProblem().empty()) << parts.ReadProblem();

  // Cut anywhere, a fragmented file gives a prefix of its records.
  const std::string bytes = test::ReadBytes(fragmented);
  for (std::size_t cut = bytes.size(); cut > 0; cut -= std::min<std::size_t>(cut, 997)) {
    CRecordSource source(rec.WriteFile("fragmented_cut.mp4", bytes.substr(0, cut)));
    const auto prefix = ReadAll(source);
    ASSERT_LE(prefix.size(), expected.size()) << cut;
    for (std::size_t i = 0; i < prefix.size(); ++i) ASSERT_EQ(prefix[i].text, expected[i].text) << cut;
  }
}

// A recording that plays but whose records cannot be read, whole or in part, says so once its
// records have been read: the map and the speeds stay empty for a reason.
TEST(RecordSourceTest, SaysWhyRecordsCannotBeRead) {
  auto& rec = TestRecordings::Shared();
  const std::string bytes = test::ReadBytes(rec.TwoCamerasAac());
  // Every text sample's offset moved past the end of the file.
  std::string pastEnd = bytes;
  const auto stco = pastEnd.rfind("stco");
  ASSERT_NE(stco, std::string::npos);
  pastEnd.replace(stco + 12, 4, std::string("\x7f\xff\xff\x00", 4));
  struct Case {
    const char* name;
    std::string path;
    bool textExpected;
    std::string problem;  // the start of what is said; empty when nothing is wrong
  };
  const Case cases[] = {
      {"whole", rec.TwoCamerasAac(), true, ""},
      {"no text track", rec.OneCameraSilent(), false, ""},
      {"cut after the index", rec.CutAfterIndex(), true, "its sensor records end early: the file ends before record"},
      {"samples past the end", rec.WriteFile("records_past_end.mp4", pastEnd), true,
       "its sensor records cannot be read: the file ends before record 1 of"},
      {"text track announced, none found", rec.WriteFile("no_records.mp4", std::string(5000, 'Z')), true,
       "its sensor records cannot be read: their track is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordSource source(c.path);
    source.SetTextStreamExpected(c.textExpected);
    ReadAll(source);
    if (c.problem.empty()) {
      EXPECT_EQ(source.ReadProblem(), "");
    } else {
      EXPECT_EQ(source.ReadProblem().rfind(c.problem, 0), 0u) << source.ReadProblem();
    }
  }
}

}  // namespace
}  // namespace vizo
