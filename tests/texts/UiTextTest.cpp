/*
 * Checks the table of interface texts: sample cells against literal wording, filled cells in three
 * languages, and empty text outside the table. The last test ties the small per-window tables to
 * the main one by row number, so a wording changed in one of them must change in the other too.
 */
#include <gtest/gtest.h>

#include "texts/UiText.h"
#include "texts/WindowTexts.h"

namespace vizo {
namespace {

// The comparison is exact: leading spaces, line breaks and the trailing space of row 44 are part
// of the expected text.
TEST(UiTextTest, RowsInTheChosenLanguage) {
  struct Case {
    int row;
    int language;
    std::string_view text;
  } cases[] = {
      {0, kLanguageEnglish, "Select Drive"},
      {0, kLanguageKorean, "드라이브 선택"},
      {0, kLanguageRussian, "Выбор диска"},
      {4, kLanguageEnglish, "\u3000 C"},
      {26, kLanguageEnglish, "Do you want to close the program?"},
      {27, kLanguageKorean, "지점에\n북마크를 설정하겠습니까 ?"},
      {33, kLanguageEnglish, "The file is not available.\nDo you want to create the new setting file?"},
      {38, kLanguageKorean, "파일을 불러올 수 없습니다."},
      {43, kLanguageEnglish, "The removable disk is removed."},
      {44, kLanguageEnglish,
       "[ ESC ] Full Screen Exit      [    SPACE   ] Pause / Play           [ ENTER ] Camera Change "},
      {79, kLanguageRussian, "Текущее время воспроизведения/Общее время воспроизведения"},
      {80, kLanguageEnglish, "Configuration"},
      {108, kLanguageEnglish, "      Sensor Sensitivity Settings"},
      {111, kLanguageEnglish, "     Security Settings"},
      {111, kLanguageRussian, "     Security Settings"},  // only English wording exists for these rows
  };
  // The row and language are added to the failure message, since all cases share this one line; a
  // mismatch does not stop the remaining cases.
  for (const Case& c : cases) EXPECT_EQ(UiText(c.language).Text(c.row), c.text) << c.row << '/' << c.language;
}

TEST(UiTextTest, EverySelectedCellIsFilledAndTheLastColumnIsEmpty) {
  for (int row = 0; row < kUiTextRows; ++row) {
    for (int language : {kLanguageKorean, kLanguageEnglish, kLanguageRussian}) {
      EXPECT_FALSE(UiText(language).Text(row).empty()) << row << '/' << language;
    }
    // Column 5 is read through the row itself, not through a UiText of a chosen language.
    EXPECT_TRUE(UiTextRow(row).in(5).empty()) << row;
  }
}

TEST(UiTextTest, OutsideTheTableIsEmptyText) {
  // -1 and kUiTextRows are the nearest rows outside at either end; the loop in the test above
  // covers those between.
  EXPECT_TRUE(UiText(kLanguageEnglish).Text(-1).empty());
  EXPECT_TRUE(UiText(kLanguageEnglish).Text(kUiTextRows).empty());
  // Row 0 exists, so here only the language is out of range.
  EXPECT_TRUE(UiText(7).Text(0).empty());
  // A UiText made without a language uses English.
  EXPECT_EQ(UiText().language(), kLanguageEnglish);
}

TEST(WindowTextsTest, TablesAgreeWithTheMainTableWhereTheyShareTexts) {
  for (int language : {kLanguageKorean, kLanguageEnglish, kLanguageRussian}) {
    // One main-table view per language; each line below pairs a named text with the row number
    // that must hold the same words.
    const UiText text(language);
    EXPECT_EQ(kLoadingTexts.loading.in(language), text.Text(23));
    EXPECT_EQ(kLoadingTexts.nothingFound.in(language), text.Text(24));
    EXPECT_EQ(kLoadingTexts.ok.in(language), text.Text(7));
    EXPECT_EQ(kMemoTexts.titleWord.in(language), text.Text(1));
    EXPECT_EQ(kMemoTexts.overLimit.in(language), text.Text(29));
    EXPECT_EQ(kMemoTexts.cancel.in(language), text.Text(8));
    EXPECT_EQ(kBookmarkQuestions.create.in(language), text.Text(27));
    EXPECT_EQ(kBookmarkQuestions.remove.in(language), text.Text(28));
    EXPECT_EQ(kCaptureTexts.complete.in(language), text.Text(31));
    EXPECT_EQ(kCaptureTexts.openFolder.in(language), text.Text(18));
    EXPECT_EQ(kCaptureTexts.close.in(language), text.Text(19));
    EXPECT_EQ(kMessageBoxCaptions.yes.in(language), text.Text(9));
    EXPECT_EQ(kMessageBoxCaptions.no.in(language), text.Text(10));
    EXPECT_EQ(kTimeUnits.hour.in(language), text.Text(11));
    EXPECT_EQ(kTimeUnits.minute.in(language), text.Text(12));
    EXPECT_EQ(kTimeUnits.second.in(language), text.Text(13));
    EXPECT_EQ(kPrintWaitText.in(language), text.Text(34));
  }
  // These two cells are addressed by column number and compared with literal words. The loop above
  // only shows that two tables agree, which a mistake made in both would not disturb.
  EXPECT_EQ(kBookmarkQuestions.remove.in(2), "Delete Bookmark ?");
  EXPECT_EQ(kLoadingTexts.nothingFound.in(3), "无录制影像");
}

}  // namespace
}  // namespace vizo
