/*
 * The list panel is driven through real key and mouse events, while a fake host supplies the
 * table, filter and order and records each call the panel makes back. Filling the panel sends
 * results both ways: rows appear in one of two lists, and the host gets the index list and the
 * position of the open recording. The host's fields must therefore be set before the fill that
 * should use them. Calls are compared as one joined text, so their order and number count too. The
 * mark on the playing row is checked by its drawn colour, which covers only rows on screen.
 */
#include "RecListPanelTest.h"

#include "PanelWindow.h"
#include "RecTables.h"
#include "catalogue/RecListDlg.h"
#include "catalogue/RecListRows.h"
#include "platform/QtText.h"
#include "skin/IconListBox.h"
#include "skin/SkinScrollBar.h"
#include "skin/SkinScrollWnd.h"
#include "support/TempDir.h"

#include <QTest>

namespace vizo::test {

namespace {

// The point is in viewport coordinates, so clicks must go to the list's viewport and not to the
// list itself.
QPoint RowCentre(const CIconListBox* list, int row) { return list->visualItemRect(list->item(row)).center(); }

QString Joined(const std::vector<std::string>& calls) {
  QStringList out;
  for (const std::string& call : calls) out << ToQString(call);
  return out.join(',');
}

// The slots follow the kind digits that start a row: 0 normal, 1 event, 2 parking.
std::array<bool, 3> Kinds(const QString& letters) {
  return {letters.contains('N'), letters.contains('E'), letters.contains('P')};
}

}  // namespace

void RecListPanelTest::rowsInEveryLanguage_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("h");
  QTest::addColumn<QString>("m");
  QTest::addColumn<QString>("s");
  QTest::newRow("Korean") << 0 << "시"
                          << "분"
                          << "초";
  QTest::newRow("English") << 1 << "h"
                           << "m"
                           << "s";
  QTest::newRow("short English") << 2 << "h"
                                 << "m"
                                 << "s";
  QTest::newRow("Chinese") << 3 << "时"
                           << "分"
                           << "秒";
  QTest::newRow("Russian") << 4 << "Ч"
                           << "М"
                           << "С";
}

void RecListPanelTest::rowsInEveryLanguage() {
  QFETCH(int, language);
  QFETCH(QString, h);
  QFETCH(QString, m);
  QFETCH(QString, s);
  PanelWindow w(language);
  // One name of every length the list knows, and two it shows as they are.
  w.Fill({Entry("H240517_083951_N"), Entry("240517_083951_EF", kKindEvent), Entry("20240517_083951_PF", kKindParking),
          Entry("MAN_2024_05_17_08_39_51_F", kKindEvent), Entry("00012345"),
          Entry("20240517_083951_NFX", kKindParking)});
  const QString time = "08" + h + "39" + m + "51" + s;
  // The first digit is the kind, followed by the date as the name holds it. An event from a name
  // with a two-digit year gives 1 + 24.05.17, and one with a four-digit year gives 1 + 2024.05.17.
  // The last two names have no known length and follow their digit unchanged.
  const QStringList expected{"024.05.17 - " + time,   "124.05.17 - " + time, "224.05.17 - " + time,
                             "12024.05.17 - " + time, "000012345",           "220240517_083951_NFX"};
  QCOMPARE(w.Rows(), expected);
}

void RecListPanelTest::listChoice_data() {
  QTest::addColumn<int>("recordings");
  QTest::addColumn<QString>("kinds");
  QTest::addColumn<int>("listId");
  QTest::addColumn<int>("rows");
  QTest::addColumn<bool>("barActive");
  QTest::newRow("11 recordings: no scroll bar") << 11 << "NEP" << 1031 << 11 << false;
  QTest::newRow("12 recordings: scroll bar") << 12 << "NEP" << 1033 << 12 << true;
  // The list is chosen by the size of the table, 12, and not by the rows left. Only entries 4 and
  // 9 are parking recordings, so two rows show and the bar has nothing to scroll.
  QTest::newRow("12 recordings, one kind left: still the scroll bar list") << 12 << "P" << 1033 << 2 << false;
}

void RecListPanelTest::listChoice() {
  QFETCH(int, recordings);
  QFETCH(QString, kinds);
  QFETCH(int, listId);
  QFETCH(int, rows);
  QFETCH(bool, barActive);
  PanelWindow w;
  // The filter has to be in place before Fill, which builds the rows at once.
  w.host.listed = Kinds(kinds);
  w.Fill(MinuteTable(recordings));
  CIconListBox* shown = w.panel->List(listId);
  CIconListBox* other = w.panel->List(listId == 1031 ? 1033 : 1031);
  QCOMPARE(w.panel->VisibleList(), shown);
  QVERIFY(shown->isVisibleTo(w.panel));
  QVERIFY(!other->isVisibleTo(w.panel));
  // The list not in use must be emptied as well as hidden, so no old rows remain in it.
  QCOMPARE(other->count(), 0);
  QCOMPARE(w.panel->RowCount(), rows);
  auto* frame = w.panel->findChild<CSkinScrollWnd*>();
  QVERIFY(frame);
  QCOMPARE(frame->isVisibleTo(w.panel), listId == 1033);
  // The bar's state may settle only after further events, so this check is retried.
  if (listId == 1033) QTRY_COMPARE(frame->VerticalBar()->isEnabled(), barActive);
}

void RecListPanelTest::orderAndIndexList_data() {
  QTest::addColumn<bool>("ascending");
  QTest::addColumn<QString>("kinds");
  QTest::addColumn<QString>("firstRow");
  QTest::addColumn<QList<int>>("indexList");
  QTest::newRow("ascending") << true << "NEP"
                             << "024.05.17 - 08h00m00s" << QList<int>{0, 1, 2, 3, 4, 5, 6};
  QTest::newRow("descending: newest first") << false << "NEP"
                                            << "024.05.17 - 08h06m00s" << QList<int>{6, 5, 4, 3, 2, 1, 0};
  // Entries 2 and 5 are events. Without them 6, 5, 4, 3, 2, 1, 0 becomes 6, 4, 3, 1, 0.
  QTest::newRow("descending without events") << false << "NP"
                                             << "024.05.17 - 08h06m00s" << QList<int>{6, 4, 3, 1, 0};
}

void RecListPanelTest::orderAndIndexList() {
  QFETCH(bool, ascending);
  QFETCH(QString, kinds);
  QFETCH(QString, firstRow);
  QFETCH(QList<int>, indexList);
  PanelWindow w;
  w.host.listed = Kinds(kinds);
  w.host.ascending = ascending;
  w.Fill(MinuteTable(7));
  QCOMPARE(w.Rows().front(), firstRow);
  QCOMPARE(QList<int>(w.host.indexList.begin(), w.host.indexList.end()), indexList);
  // The hidden list's row n names the recording visible row n shows.
  const QStringList rows = w.Rows();
  // Comparing every row's text with its recording's catches an order or filter applied to only one
  // of the two lists.
  for (int row = 0; row < rows.size(); ++row) {
    const RecEntry& entry = w.host.table[static_cast<std::size_t>(w.host.indexList[static_cast<std::size_t>(row)])];
    QCOMPARE(rows[row], ToQString(RecRowText(entry, 1)));
  }
}

void RecListPanelTest::playingRowIsWhiteAfterRefill() {
  PanelWindow w;
  w.host.ascending = false;
  // currentEntry is an index into the table, while selectedPosition is a row. With seven entries,
  // newest first, entry 3 stands in row 6 - 3 = 3.
  w.host.currentEntry = 3;
  w.Fill(MinuteTable(7));
  QCOMPARE(w.host.selectedPosition, 3);
  QCOMPARE(w.WhiteRows(), QList<int>{3});
  // Events off: the rows move up, the mark follows the recording.
  w.host.listed = Kinds("NP");
  // The rows now show entries 6, 4, 3, 1, 0, which puts entry 3 in row 2.
  w.panel->FillList(false);
  QCOMPARE(w.host.selectedPosition, 2);
  QCOMPARE(w.WhiteRows(), QList<int>{2});
  // The playing recording filtered out: nothing is marked.
  w.host.currentEntry = 5;
  // Entry 5 is an event and events are still off, so it has no row and the position becomes -1.
  w.panel->FillList(false);
  QCOMPARE(w.host.selectedPosition, -1);
  QCOMPARE(w.WhiteRows(), QList<int>{});
}

void RecListPanelTest::keys_data() {
  QTest::addColumn<bool>("toList");  // to the focused list, otherwise to the panel itself
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("selected");  // the list's selection
  QTest::addColumn<int>("open");      // the host's selected position
  QTest::addColumn<QString>("calls");
  QTest::newRow("Enter on another row opens it") << false << int(Qt::Key_Return) << 2 << 0 << "SelectRecording 2";
  QTest::newRow("Enter in the list opens it") << true << int(Qt::Key_Return) << 4 << -1 << "SelectRecording 4";
  QTest::newRow("Enter on the open row") << false << int(Qt::Key_Return) << 1 << 1 << "EnterOnOpenRow";
  QTest::newRow("keypad Enter on the open row") << true << int(Qt::Key_Enter) << 1 << 1 << "EnterOnOpenRow";
  // Enter acts on the selection only, so an open recording in row 2 does not make up for having
  // nothing selected.
  QTest::newRow("Enter with no row selected") << false << int(Qt::Key_Return) << -1 << 2 << "";
  // Selected and open are both -1 here. Being equal must not pass for Enter on the open row.
  QTest::newRow("Enter with nothing selected or open") << true << int(Qt::Key_Return) << -1 << -1 << "";
  QTest::newRow("Space") << false << int(Qt::Key_Space) << -1 << -1 << "PlayOrPause";
  QTest::newRow("Space in the list") << true << int(Qt::Key_Space) << 1 << 1 << "PlayOrPause";
  QTest::newRow("Escape") << false << int(Qt::Key_Escape) << -1 << -1 << "EscapeFullScreen";
  QTest::newRow("Escape in the list") << true << int(Qt::Key_Escape) << 3 << -1 << "EscapeFullScreen";
  QTest::newRow("1") << false << int(Qt::Key_1) << -1 << -1 << "ToggleMirror 1";
  QTest::newRow("2") << false << int(Qt::Key_2) << -1 << -1 << "ToggleMirror 2";
  QTest::newRow("another key") << false << int(Qt::Key_A) << 2 << 0 << "";
}

void RecListPanelTest::keys() {
  QFETCH(bool, toList);
  QFETCH(int, key);
  QFETCH(int, selected);
  QFETCH(int, open);
  QFETCH(QString, calls);
  PanelWindow w;
  w.Fill(MinuteTable(5));
  // This must follow Fill, which sets the host's selected position itself and would overwrite the
  // value.
  w.host.selectedPosition = open;
  w.panel->SetSelection(selected);
  // A key sent to the list must lead to the same host calls as one sent to the panel, since either
  // may have the focus.
  QWidget* target = toList ? static_cast<QWidget*>(w.panel->VisibleList()) : w.panel;
  QTest::keyClick(target, static_cast<Qt::Key>(key));
  QCOMPARE(Joined(w.host.calls), calls);
  QVERIFY(w.panel->isVisible());  // Escape included: the panel stays
}

void RecListPanelTest::digitGoesOnToTheList() {
  // After the mirror, the list jumps to the first row starting with the digit, as for any text.
  const struct {
    Qt::Key key;
    int row;
    const char* calls;
  } cases[] = {{Qt::Key_1, 2, "ToggleMirror 1,HighlightRow 2"}, {Qt::Key_2, 4, "ToggleMirror 2,HighlightRow 4"}};
  for (const auto& c : cases) {
    // Qt joins keys typed in quick succession into one search text, so a new window keeps the 2
    // from being searched as 12. Row texts start with the kind digit: the first event is row 2 and
    // the first parking recording row 4.
    PanelWindow w;
    w.Fill(MinuteTable(5));  // kinds N N E N P
    CIconListBox* list = w.panel->VisibleList();
    QTest::keyClick(list, c.key);
    QCOMPARE(Joined(w.host.calls), QString::fromLatin1(c.calls));
    QCOMPARE(list->currentRow(), c.row);
  }
}

void RecListPanelTest::clicksOnRows() {
  PanelWindow w;
  w.Fill(MinuteTable(12));
  CIconListBox* list = w.panel->VisibleList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
  QCOMPARE(Joined(w.host.calls), QStringLiteral("HighlightRow 2"));
  w.host.calls.clear();
  // A double click as the window system delivers it: a click, then the double-click press.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 4));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 4));
  // Row 4 is highlighted once only: the double click opens the recording without reporting the
  // highlight again.
  QCOMPARE(Joined(w.host.calls), QStringLiteral("HighlightRow 4,SelectRecording 4"));
}

void RecListPanelTest::emptyRowCannotBeChosen() {
  PanelWindow w;
  w.Fill({});
  QCOMPARE(w.panel->RowCount(), 1);
  QCOMPARE(w.host.indexList, std::vector<int>{});
  CIconListBox* list = w.panel->VisibleList();
  // The value -1 marks the row as empty, so it cannot be taken for an ordinary row (0) or the
  // playing one (1).
  QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), -1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  // Mouse and keys alike must leave the host uncalled, as there is no recording behind this row.
  QCOMPARE(Joined(w.host.calls), QString());
  QVERIFY(list->selectedItems().isEmpty());

  // The card went away while a long list showed: one empty row in the same list.
  w.Fill(MinuteTable(20));
  w.panel->ShowNothing();
  // ShowNothing keeps the list that was showing. A fill with an empty table would go by its size
  // and choose list 1031.
  QCOMPARE(w.panel->VisibleList(), w.panel->List(1033));
  QCOMPARE(w.panel->RowCount(), 1);
  QCOMPARE(w.panel->VisibleList()->item(0)->data(Qt::UserRole).toInt(), -1);
  // Without flags the item is neither enabled nor selectable, so Qt itself keeps it from being
  // chosen.
  QCOMPARE(w.panel->VisibleList()->item(0)->flags(), Qt::NoItemFlags);
}

void RecListPanelTest::selectionAndItemDataFromTheHost() {
  PanelWindow w;
  w.Fill(MinuteTable(30));
  CIconListBox* list = w.panel->VisibleList();
  // Row 25 of 30 lies below the rows visible at first, so selecting it has to scroll the list.
  w.panel->SetSelection(25);
  QCOMPARE(list->row(list->selectedItems().value(0)), 25);
  QVERIFY(list->visualItemRect(list->item(25)).intersects(list->viewport()->rect()));  // scrolled into view
  w.panel->SetSelection(-1);
  QVERIFY(list->selectedItems().isEmpty());
  QCOMPARE(Joined(w.host.calls), QString());  // the host's own choices are not echoed back

  // Row 24 is next to the row scrolled into view above, which matters because WhiteRows cannot see
  // rows off screen. Data 1 draws it as playing and 0 as ordinary again.
  w.panel->SetItemData(24, 1);
  QCOMPARE(w.WhiteRows(), QList<int>{24});
  w.panel->SetItemData(24, 0);
  QCOMPARE(w.WhiteRows(), QList<int>{});
}

void RecListPanelTest::loadsACard() {
  TempDir card;
  card.WriteFile("DCIM/100/20240517_083000_IF.mp4");
  card.WriteFile("DCIM/100/20240517_084000_EF.mp4");
  card.WriteFile("DCIM/101/H240517_082000_P.mp4");
  card.WriteFile("DCIM/101/notes.txt");
  PanelWindow w;
  w.host.cardFolder = card.card();
  w.host.ascending = false;
  QCOMPARE(w.panel->LoadRecordings(), 3);
  QCOMPARE(w.host.tablesSet, 1);
  // The table runs by time across folders: the 08:20 file in folder 101 is entry 0, before both
  // files in folder 100. Descending order then lists entries 2, 1, 0, and notes.txt is not
  // counted.
  QCOMPARE(w.Rows(), QStringList({"124.05.17 - 08h40m00s", "024.05.17 - 08h30m00s", "224.05.17 - 08h20m00s"}));
  QCOMPARE(w.host.indexList, (std::vector<int>{2, 1, 0}));
  QCOMPARE(w.WhiteRows(), QList<int>{});

  // A host that picks the open recording as it takes the new table: the rows follow it.
  w.host.currentEntryOnNewTable = 0;
  QCOMPARE(w.panel->LoadRecordings(), 3);
  QCOMPARE(w.host.selectedPosition, 2);
  QCOMPARE(w.WhiteRows(), QList<int>{2});
}

}  // namespace vizo::test
