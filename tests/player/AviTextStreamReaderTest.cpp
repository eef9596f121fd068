/*
 * Builds small AVI files in memory, writes them to a temporary folder and checks which text
 * records, with which times, the reader finds in them. BuildAvi lays a file out from AviOptions,
 * Drain reads it to the end, and Expected works out the same list from kRecords without the
 * reader. Most cases run both with an idx1 index and without one, where the chunks are found by
 * walking the movie list, and both ways must give equal records. Later tests damage sizes, index
 * entries or the file's length, count the bytes read, and go through CRecordSource.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestAviWriter.h"
#include "player/AviTextStreamReader.h"
#include "player/CountingFile.h"
#include "player/RecordReader.h"
#include "player/RecordSource.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

using test::AviOptions;
using test::BuildAvi;

struct Record {
  std::string text;
  std::uint32_t timeMs;
  bool operator==(const Record&) const = default;
};

// Reads until Next returns false, so a reader that never ended would hang the test here.
std::vector<Record> Drain(IRecordReader& reader) {
  std::vector<Record> records;
  std::string text;
  std::uint32_t timeMs = 0;
  while (reader.Next(text, timeMs)) records.push_back({text, timeMs});
  EXPECT_FALSE(reader.Next(text, timeMs));  // stays at the end
  return records;
}

class AviTextStreamReaderTest : public ::testing::Test {
 protected:
  // Every call uses the one name rec.avi, so a test has a single recording on disk at a time.
  std::string Write(const std::string& bytes) { return dir_.WriteFile("rec.avi", bytes).string(); }

  // An empty result can mean no reader or a reader without records; pass opened to tell the two
  // apart.
  std::vector<Record> ReadAll(const std::string& bytes, bool* opened = nullptr) {
    auto reader = OpenRecordReader(Write(bytes));
    if (opened) *opened = reader != nullptr;
    return reader ? Drain(*reader) : std::vector<Record>{};
  }

  test::TempDir dir_;
};

// Odd lengths need a pad byte; a C-string terminator is dropped; a binary G record keeps
// its bytes; an empty chunk yields no record but keeps the timing of those after it.
const std::vector<std::string> kRecords = {
    "$GPRMC,010203.00,A,3730.1014,N,12647.3599,E,12.5,0.0,010124,,,A*6C",
    "x -012[fff4] y +003[0003] z +256[0100]",
    std::string("M\x05\xfe", 3),
    "",
    std::string("odd\0", 4),
    "$GPRMC,010204.00,A,3730.1020,N,12647.3610,E,13.0,0.0,010124,,,A*61",
};

// A record's time is its place in kRecords times scale / rate seconds, cut to whole milliseconds.
// At 1001 / 30000 the last record, number 5, is at 5 * 1001 * 1000 / 30000 = 166 ms. The place
// counts the empty record too, so at one per second "odd" is at 4000 ms, not 3000.
std::vector<Record> Expected(std::uint32_t scale, std::uint32_t rate) {
  std::vector<Record> out;
  for (std::size_t i = 0; i < kRecords.size(); ++i) {
    std::string text = kRecords[i];
    while (!text.empty() && text.back() == '\0') text.pop_back();
    if (text.empty()) continue;
    // The product needs 64 bits. With scale 4000000000 and rate 3, record 1 comes to about 1.3e12
    // ms, which the next line holds to 0xffffffff. A zero rate puts every record at 0 instead of
    // dividing by it.
    const std::uint64_t ms = rate == 0 ? 0 : std::uint64_t{i} * scale * 1000 / rate;
    out.push_back({text, static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, 0xffffffffu))});
  }
  return out;
}

TEST_F(AviTextStreamReaderTest, ReadsRecordsWithTheirTimesInEveryLayout) {
  struct Case {
    const char* name;
    bool index;
    bool absoluteIndex;
    bool fromFirstChunk;
    bool recLists;
    std::uint32_t scale;
    std::uint32_t rate;
  };
  const Case cases[] = {
      {"relative idx1, 1 per second", true, false, false, false, 1, 1},
      {"absolute idx1, NTSC rate", true, true, false, false, 1001, 30000},
      {"idx1 from the first chunk", true, false, true, false, 1, 4},
      {"no index, 2 per second", false, false, false, false, 1, 2},
      {"no index, rec lists", false, false, false, true, 1001, 30000},
      {"idx1 with rec lists", true, false, false, true, 3, 7},
      {"scale beyond 32-bit products", true, false, false, false, 4000000000u, 3},
      {"zero rate", true, false, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AviOptions o;
    o.records = kRecords;
    o.index = c.index;
    o.absoluteIndex = c.absoluteIndex;
    o.indexFromFirstChunk = c.fromFirstChunk;
    o.recLists = c.recLists;
    o.textScale = c.scale;
    o.textRate = c.rate;
    auto reader = CAviTextStreamReader::Open(std::make_unique<CCountingFile>(Write(BuildAvi(o))));
    ASSERT_TRUE(reader);
    // The count takes in the empty chunk, so it is 6 here although Drain gives 5 records.
    EXPECT_EQ(reader->ChunkCount(), kRecords.size());
    const auto expected = Expected(c.scale, c.rate);
    EXPECT_EQ(Drain(*reader), expected);
  }
}

TEST_F(AviTextStreamReaderTest, FindsTheTextStreamByTypeOrByChunkTag) {
  struct Case {
    const char* type;
    const char* tag;
    bool index;
    bool found;
  };
  const Case cases[] = {
      {"txts", "sb", true, true},  // the stream header decides, whatever the chunks are called
      {"subs", "tx", true, true},  // no 'txts' header: the 'tx' chunks decide
      {"subs", "tx", false, true}, {"subs", "sb", true, false}, {"auds", "wb", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.tag);
    AviOptions o;
    o.records = kRecords;
    o.textType = c.type;
    o.textTag = c.tag;
    o.index = c.index;
    bool opened = false;
    const auto records = ReadAll(BuildAvi(o), &opened);
    EXPECT_EQ(opened, c.found);
    // Expected(1, 1) matches because BuildAvi, unless told otherwise, times the text at one record
    // per second.
    EXPECT_EQ(records, c.found ? Expected(1, 1) : std::vector<Record>{});
  }
}

TEST_F(AviTextStreamReaderTest, VideoOnlyOrForeignFilesGiveNoReader) {
  AviOptions o;
  o.records.assign(4, "x");
  o.textStream = false;
  EXPECT_FALSE(OpenRecordReader(Write(BuildAvi(o))));
  // Without an index the movie list has to be walked, and that must find no text either.
  o.index = false;
  EXPECT_FALSE(OpenRecordReader(Write(BuildAvi(o))));
  std::string wave = BuildAvi(o);
  // Bytes 8 to 11 of a RIFF file name its form. Changing them leaves the container whole but no
  // longer an AVI.
  wave.replace(8, 4, "WAVE");
  EXPECT_FALSE(OpenRecordReader(Write(wave)));
  EXPECT_FALSE(OpenRecordReader(Write("RIFF")));
  EXPECT_FALSE(OpenRecordReader(Write("")));
  EXPECT_FALSE(OpenRecordReader((dir_.path() / "missing.avi").string()));

  // Through the record source the reading simply ends, as for an MP4 file without text.
  CRecordSource source(Write(BuildAvi(o)));
  char buffer[IStreamParseControl::kRecordBufferSize] = {};
  // The size goes in as the room in the buffer and comes back as the length of the record.
  std::int32_t size = sizeof buffer;
  std::uint32_t timeMs = 0;
  EXPECT_EQ(source.ReadTextRecord(buffer, &size, &timeMs), E_FAIL);
}

// Every cut of a file yields a prefix of its records, never more, never a crash.
TEST_F(AviTextStreamReaderTest, TruncatedFilesEndWithAPrefixOfTheRecords) {
  for (const bool index : {true, false}) {
    SCOPED_TRACE(index ? "idx1" : "walk");
    AviOptions o;
    o.records = kRecords;
    o.index = index;
    o.videoChunkSize = 31;  // odd: padded video chunks too
    const std::string whole = BuildAvi(o);
    const auto all = Expected(1, 1);
    ASSERT_EQ(ReadAll(whole), all);
    const std::string path = Write(whole);
    // Runs from one byte short of the whole file down to an empty one. As the cuts only get
    // smaller, the same file can be shortened in place without being written again.
    for (std::size_t cut = whole.size(); cut-- > 0;) {
      std::filesystem::resize_file(path, cut);
      auto reader = OpenRecordReader(path);
      const auto records = reader ? Drain(*reader) : std::vector<Record>{};
      // Must stop the test on failure, since the loop below uses the same index into all.
      ASSERT_LE(records.size(), all.size()) << cut;
      for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i], all[i]) << "cut " << cut;
    }
  }
}

TEST_F(AviTextStreamReaderTest, LyingSizesEndCleanly) {
  AviOptions o;
  o.records = kRecords;
  o.hugeListSizes = true;  // the index is lost behind the huge movie list: walked instead
  EXPECT_EQ(ReadAll(BuildAvi(o)), Expected(1, 1));

  for (const bool index : {true, false}) {
    SCOPED_TRACE(index ? "idx1" : "walk");
    // Clears hugeListSizes from the first part, so that the text chunk size is the only false one.
    o = {};
    o.records = kRecords;
    o.index = index;
    o.statedTextSize = 0xfffffff0u;  // each text chunk claims to run far past the file's end
    EXPECT_EQ(ReadAll(BuildAvi(o)), std::vector<Record>{});
  }

  // A record far larger than any real one is read only up to a cap.
  o = {};
  // Of the 200000 bytes the first 65536 are kept. The rest must be skipped, not taken for chunks,
  // for "b" to be found at its own time of 1000 ms.
  o.records = {std::string(200000, 'a'), "b"};
  const auto records = ReadAll(BuildAvi(o));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, std::string(64 * 1024, 'a'));
  EXPECT_EQ(records[1], (Record{"b", 1000}));
}

// An index that cannot be trusted is passed over for the movie list, which holds the same
// chunks; entries that point at one chunk again and again give it once.
TEST_F(AviTextStreamReaderTest, UnusableIndexFallsBackToTheMovieList) {
  AviOptions o;
  o.records = kRecords;
  o.videoChunksPerRecord = 3;
  const std::string whole = BuildAvi(o);
  // Searches from the back because the index is the last chunk of the file. The entry count below
  // relies on that too, as it divides everything after the 8-byte chunk header into 16-byte
  // entries.
  const std::size_t idx1 = whole.rfind("idx1");
  ASSERT_NE(idx1, std::string::npos);
  const std::size_t first = idx1 + 8;
  const std::size_t entries = (whole.size() - first) / 16;
  struct Case {
    const char* name;
    // Changes one 16-byte entry in place, given its number in the index. It must keep the length
    // at 16, or the entries after it would shift.
    std::function<void(std::string& entry, std::size_t number)> damage;
    std::vector<Record> expected;
  };
  // Stores a value lowest byte first, as AVI does: 0x7ffffff0 becomes f0 ff ff 7f. Byte 8 of an
  // entry is where its chunk offset starts.
  const auto put32 = [](std::string& entry, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) entry[at + i] = static_cast<char>(value >> (8 * i));
  };
  // The fixed start value makes the random bytes the same on every run. The lambda holds it by
  // reference, so the sequence carries on from one entry to the next.
  std::uint32_t seed = 12345;
  const Case cases[] = {
      {"random bytes",
       [&](std::string& entry, std::size_t) {
         for (char& c : entry) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
       },
       Expected(1, 1)},
      {"offsets past the end", [&](std::string& entry, std::size_t) { put32(entry, 8, 0x7ffffff0u); }, Expected(1, 1)},
      {"the second half past the end",
       [&](std::string& entry, std::size_t number) {
         // Adding the number keeps the bad offsets different from each other, so they are not just
         // repeats of one chunk. All records are expected, so the good first half must not be used
         // alone.
         if (number >= entries / 2) put32(entry, 8, 0x7ffffff0u + static_cast<std::uint32_t>(number));
       },
       Expected(1, 1)},
      {"every entry at the first text chunk",
       [&](std::string& entry, std::size_t) { entry.replace(0, 16, whole.substr(first + 3 * 16, 16)); },
       {Expected(1, 1).front()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy, so no damage carries over to the next.
    std::string bytes = whole;
    for (std::size_t e = 0; e < entries; ++e) {
      std::string entry = bytes.substr(first + 16 * e, 16);
      c.damage(entry, e);
      bytes.replace(first + 16 * e, 16, entry);
    }
    EXPECT_EQ(ReadAll(bytes), c.expected);
  }
}

TEST_F(AviTextStreamReaderTest, ReadsOnlyHeadersIndexAndTextChunks) {
  AviOptions o;
  for (int i = 0; i < 20; ++i) o.records.push_back("$GPRMC,record " + std::to_string(i));
  // Large video chunks make any reading of picture data show up in the byte count. With one chunk
  // per record the file passes 5 MB, and the limit below is then about 5 KB.
  o.videoChunkSize = 256 * 1024;
  for (const bool index : {true, false}) {
    SCOPED_TRACE(index ? "idx1" : "walk");
    o.index = index;
    const std::string bytes = BuildAvi(o);
    auto reader = OpenRecordReader(Write(bytes));
    ASSERT_TRUE(reader);
    EXPECT_EQ(Drain(*reader).size(), 20u);
    // Taken after Drain, so the count covers both opening the file and reading all its records.
    EXPECT_LT(reader->BytesRead(), bytes.size() / 1000) << reader->BytesRead() << " of " << bytes.size();
  }
}

TEST_F(AviTextStreamReaderTest, RecordSourceDeliversRecordsThenFails) {
  AviOptions o;
  o.records = kRecords;
  o.textScale = 1001;
  o.textRate = 30000;
  CRecordSource source(Write(BuildAvi(o)));
  std::vector<Record> records;
  for (;;) {
    char buffer[IStreamParseControl::kRecordBufferSize] = {};
    // Set again on every round, because the call before left the last record's length in it.
    std::int32_t size = sizeof buffer;
    std::uint32_t timeMs = 0;
    const HRESULT hr = source.ReadTextRecord(buffer, &size, &timeMs);
    if (hr == E_FAIL) break;
    ASSERT_EQ(hr, S_OK);
    // Ends the loop if the source keeps returning S_OK and never reports the end.
    ASSERT_LT(records.size(), kRecords.size());
    // Built from the returned size, not up to a zero byte, so a binary record would be compared
    // whole.
    records.push_back({std::string(buffer, static_cast<std::size_t>(size)), timeMs});
  }
  EXPECT_EQ(records, Expected(1001, 30000));
  // Once the end has been reported, a further call must fail again rather than start over.
  char buffer[16] = {};
  std::int32_t size = sizeof buffer;
  std::uint32_t timeMs = 0;
  EXPECT_EQ(source.ReadTextRecord(buffer, &size, &timeMs), E_FAIL);
}

}  // namespace
}  // namespace vizo
