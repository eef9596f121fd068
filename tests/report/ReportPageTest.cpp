// The report page against hand-written pages, its title and memo rules case by case, and the
// file's encoding.

#include <gtest/gtest.h>

#include <fstream>

#include "PageUnits.h"
#include "platform/Utf.h"
#include "report/ReportPage.h"
#include "support/CaseName.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

// VIZO_REPORT_FIXTURES must be defined when this file is compiled, as a path to the directory of
// hand-written pages.
const std::filesystem::path kFixtures = VIZO_REPORT_FIXTURES;

// The 22-character name carries a four-digit year, so the title takes 2012 from it and localYear
// plays no part there. Position 125 is 2 * 60 + 5 and shows as 02:05.
ReportValues TwoCamerasWithGps() {
  ReportValues v;
  v.name = "20120315_083005_NF.mp4";
  v.positionSeconds = 125;
  v.videoChannels = 2;
  v.gPresent = true;
  v.gpsPresent = true;
  v.sample.g = {125, 12, -7, 100};
  v.sample.position = {37.5016902, 126.789332};
  v.sample.speed = 62;
  v.memo = "Morning drive\r\nto work";
  v.languageIndex = 1;
  v.localYear = 2026;
  return v;
}

// This name has 20 characters and a two-digit year, so localYear supplies the century: 24 with
// 2024 gives 2024. Position 3725 shows as 62:05. Memo, G and GPS values keep their defaults.
ReportValues OneCameraNoData() {
  ReportValues v;
  v.name = "240501_120100_IF.mp4";
  v.positionSeconds = 3725;
  v.videoChannels = 1;
  v.languageIndex = 0;
  v.localYear = 2024;
  return v;
}

// Only the language is set; the rest stays as ReportValues initialises it, which gives the page
// for a viewer with no recording.
ReportValues NothingOpen() {
  ReportValues v;
  v.languageIndex = 4;
  return v;
}

// Holds a function instead of a finished ReportValues, so the values are built when the test runs.
struct PageCase {
  const char* file;
  ReportValues (*values)();
};

class ReportPageFile : public ::testing::TestWithParam<PageCase> {};

TEST_P(ReportPageFile, MatchesTheHandWrittenPage) {
  const std::string expected = test::ReadBytes(kFixtures / GetParam().file);
  // An empty fixture ends the test here, so an empty page can never pass by matching an empty
  // file.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReportPageText(GetParam().values()), expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, ReportPageFile,
                         ::testing::Values(PageCase{"two_cameras_gps_en.html", TwoCamerasWithGps},
                                           PageCase{"one_camera_no_data_ko.html", OneCameraNoData},
                                           PageCase{"nothing_open_ru.html", NothingOpen}),
                         test::NameBy([](const PageCase& c) { return std::string(c.file); }));

struct TitleCase {
  const char* what;
  const char* name;
  int language;
  int year;
  int position;
  const char* title;
};

class ReportTitleCase : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ReportTitleCase, CutsTheNameByCharacters) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(ReportTitle(c.name, c.language, c.year, c.position), c.title);
}

// In a 22-character name the year is characters 0-3, month 4-5, day 6-7, and the time starts at 9.
// A 20-character name has a two-digit year and takes its century from the year passed in: 99 with
// 2026 gives 2099. A leading H moves each field one place to the right. Other lengths give no
// title at all. Minutes do not roll over into hours, so 3725 seconds is 62:05. Fields are cut
// before they are escaped: "<3" is one two-character month and becomes "&lt;3".
INSTANTIATE_TEST_SUITE_P(
    Titles, ReportTitleCase,
    ::testing::Values(
        TitleCase{"22 English", "20120315_083005_NF.mp4", 1, 2026, 125,
                  "<strong>&nbsp;2012 / 03 / 15&nbsp;-&nbsp;08h&nbsp;30m&nbsp;05s&nbsp;(02:05)&nbsp;</strong>\n"},
        TitleCase{"22 Korean", "20120315_083005_NF.mp4", 0, 2026, 0,
                  "<strong>&nbsp;2012년 03월 15일&nbsp;-&nbsp;08시&nbsp;30분&nbsp;05초&nbsp;(00:00)&nbsp;</strong>\n"},
        TitleCase{"22 Russian", "20120315_083005_NF.AVI", 4, 2026, 59,
                  "<strong>&nbsp;2012 / 03 / 15&nbsp;-&nbsp;08Ч&nbsp;30М&nbsp;05С&nbsp;(00:59)&nbsp;</strong>\n"},
        TitleCase{"20 century", "990102_030405_NF.mp4", 1, 2026, 3725,
                  "<strong>&nbsp;2099 / 01 / 02&nbsp;-&nbsp;03h&nbsp;04m&nbsp;05s&nbsp;(62:05)&nbsp;</strong>\n"},
        TitleCase{"20 H Korean", "H240501_120100_E.mp4", 0, 2124, 61,
                  "<strong>&nbsp;2124년 05월 01일&nbsp;-&nbsp;12시&nbsp;01분&nbsp;00초&nbsp;(01:01)&nbsp;</strong>\n"},
        TitleCase{"long position", "20120315_083005_NF.mp4", 1, 2026, 6000 * 60 + 7,
                  "<strong>&nbsp;2012 / 03 / 15&nbsp;-&nbsp;08h&nbsp;30m&nbsp;05s&nbsp;(6000:07)&nbsp;</strong>\n"},
        TitleCase{"21 characters", "20120315_083005_N.mp4", 1, 2026, 5, ""},
        TitleCase{"12 characters", "00000001.mp4", 1, 2026, 5, ""},
        TitleCase{"23 characters", "20120315_083005_NF1.avi", 1, 2026, 5, ""}, TitleCase{"empty", "", 0, 2026, 5, ""},
        TitleCase{
            "markup in the name", "2012<315_08\"005_&F.mp4", 1, 2026, 1,
            "<strong>&nbsp;2012 / &lt;3 / 15&nbsp;-&nbsp;08h&nbsp;&quot;0m&nbsp;05s&nbsp;(00:01)&nbsp;</strong>\n"},
        TitleCase{"Hangul counts as one character each", "2012한글15_083005_NF.mp4", 1, 2026, 1,
                  "<strong>&nbsp;2012 / 한글 / 15&nbsp;-&nbsp;08h&nbsp;30m&nbsp;05s&nbsp;(00:01)&nbsp;</strong>\n"}),
    test::NameBy([](const TitleCase& c) { return std::string(c.what); }));

TEST(ReportTitleAt, TakesTheTimeFromTheMovedStart) {
  EXPECT_EQ(ReportTitleAt("2026-06-28 13:34:16", 1, 65),
            "<strong>&nbsp;2026 / 06 / 28&nbsp;-&nbsp;13h&nbsp;34m&nbsp;16s&nbsp;(01:05)&nbsp;</strong>\n");
  EXPECT_EQ(ReportTitleAt("2026-06-28", 1, 0), "");
  // The page uses it in place of the name's digits.
  ReportValues values;
  values.name = "2026_0628_133416_0001F.MP4";
  values.startClock = "2026-06-28 14:34:16";
  const std::string page = ReportPageText(values);
  EXPECT_NE(page.find("2026 / 06 / 28&nbsp;-&nbsp;14h"), std::string::npos);
}

struct MemoCase {
  const char* what;
  std::string memo;
  std::string html;
};

class ReportMemoCase : public ::testing::TestWithParam<MemoCase> {};

TEST_P(ReportMemoCase, IsSafeAndKeepsItsLines) { EXPECT_EQ(MemoHtml(GetParam().memo), GetParam().html); }

// The memo's own markup has to be escaped before the page's &nbsp; and <br> go in, or those would
// be escaped as well. A typed "&amp;" becomes "&amp;amp;" and so reads on the page as it was
// typed. CR LF gives one <br>, not two, and a CR without LF passes through.
INSTANTIATE_TEST_SUITE_P(
    Memos, ReportMemoCase,
    ::testing::Values(MemoCase{"empty", "", ""}, MemoCase{"spaces", " a  b ", "&nbsp;a&nbsp;&nbsp;b&nbsp;"},
                      MemoCase{"CR LF lines", "one two\r\nthree", "one&nbsp;two<br>three"},
                      MemoCase{"LF lines", "one\ntwo\n\nthree", "one<br>two<br><br>three"},
                      MemoCase{"lone CR stays", "a\rb", "a\rb"},
                      MemoCase{"markup", "<script>alert(\"x\")</script> & <b>",
                               "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&nbsp;&amp;&nbsp;&lt;b&gt;"},
                      MemoCase{"entity stays text", "&amp;", "&amp;amp;"}),
    test::NameBy([](const MemoCase& c) { return std::string(c.what); }));

TEST(ReportPage, LongHangulMemoGoesIntoTheCellWhole) {
  ReportValues v = TwoCamerasWithGps();
  // Each round adds 14 bytes of UTF-8: four Hangul syllables of three bytes, a space and a line
  // feed. The loop stops after 22 rounds, at 308 bytes.
  v.memo.clear();
  while (v.memo.size() < 300) v.memo += "한글 메모\n";
  const std::string page = ReportPageText(v);
  const std::string cell = "<td height=\"250\" colspan=\"2\" align=\"left\" valign=\"top\">\n";
  const std::size_t at = page.find(cell);
  // Going on with npos would wrap the offset below to a small number and compare the wrong part of
  // the page.
  ASSERT_NE(at, std::string::npos);
  // The 6 is the length of the closing tag with its line feed. Including it proves that the memo
  // is not cut short and that nothing follows it in the cell.
  EXPECT_EQ(page.substr(at + cell.size(), MemoHtml(v.memo).size() + 6), MemoHtml(v.memo) + "</td>\n");
  EXPECT_EQ(MemoHtml(v.memo).find('\n'), std::string::npos);
}

TEST(ReportPage, FileIsUtf16LittleEndianWithItsMarkAndLineFeeds) {
  ReportValues v = OneCameraNoData();
  v.memo = "a\r\nb";
  const std::string bytes = ReportPageBytes(v);
  ASSERT_GE(bytes.size(), 4u);
  // FF FE is the UTF-16 byte order mark as a little-endian file stores it.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
  ASSERT_EQ(bytes.size() % 2, 0u);
  const std::u16string text = test::PageUnits(bytes);
  // Decoding the file gives the page text back, so the bytes differ from it in encoding alone.
  EXPECT_EQ(Utf16ToUtf8(text), ReportPageText(v));
  EXPECT_EQ(text.find(u'\r'), std::u16string::npos);  // the memo's CR LF became <br>, no line ends in CR
  // "충" (U+CDA9) of the G label, low byte first.
  EXPECT_NE(bytes.find(std::string("\xA9\xCD", 2)), std::string::npos);
  EXPECT_EQ(text.back(), u'\n');
}

TEST(ReportPage, WriteReplacesTheOldPageAndReportsFailures) {
  test::TempDir dir;
  const auto file = dir.path() / "_report.html";
  // The unnamed stream closes at the end of this statement, so the old page is on disk before it
  // is replaced.
  std::ofstream(file, std::ios::binary) << "old page, longer than nothing";
  std::string error;
  ASSERT_TRUE(WriteReportPage(file, TwoCamerasWithGps(), &error)) << error;
  EXPECT_EQ(test::ReadBytes(file), ReportPageBytes(TwoCamerasWithGps()));

  // The parent directory does not exist. The writer must report that and not create it.
  EXPECT_FALSE(WriteReportPage(dir.path() / "missing" / "_report.html", TwoCamerasWithGps(), &error));
  EXPECT_FALSE(error.empty());
  {
    // The block limits how long the full disk lasts; it is over before the file is read back
    // below.
    test::FullDisk full(100);
    // The message of the failure above is still in here and would satisfy the next check by
    // itself.
    error.clear();
    // These values differ from those of the page on disk, so even a partly written new page would
    // show in the last comparison.
    EXPECT_FALSE(WriteReportPage(file, NothingOpen(), &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(test::ReadBytes(file), ReportPageBytes(TwoCamerasWithGps()));  // the old page stays whole
}

}  // namespace
}  // namespace vizo
