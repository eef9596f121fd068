#pragma once
// Drives the main window the way a user does, for the capture and print tests: a card of test
// recordings loaded with the folder button, a row opened with a double click, clicks on the
// window's buttons and on the buttons of the message box it opens.

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "TestRecordings.h"
#include "app/VizoViewerDlg.h"
#include "catalogue/RecListDlg.h"
#include "platform/QtText.h"
#include "player/OrvVideoView.h"
#include "player/Video2Dlg.h"
#include "skin/IconListBox.h"
#include "skin/MsgBoxDlg.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

namespace vizo::test {

// Row 0: two cameras 320x180 and 96x64 with sound; row 1: one camera 320x180; row 2: one camera
// 640x480, the tallest picture a report shows. All carry a drive with GPS fixes and G records.
inline void MakeReportCard(const std::filesystem::path& card) {
  auto& rec = TestRecordings::Shared();
  const std::string two =
      rec.Make("report_two.mp4", {"-d", "4", "-v", "320x180@15", "96x64@15", "-a", "aac", "--lat", "37.5016902",
                                  "--lon", "126.789332", "--speed-from", "40", "--speed-to", "60", "-g", "1"});
  const std::string one =
      rec.Make("report_one.mp4", {"-d", "4", "-v", "320x180@15", "-a", "none", "--lat", "37.5", "--lon", "127.0"});
  const std::string tall =
      rec.Make("report_tall.mp4", {"-d", "3", "-v", "640x480@15", "-a", "none", "--lat", "37.4", "--lon", "127.1"});
  std::filesystem::create_directories(card / "DCIM");
  std::filesystem::copy_file(tall, card / "DCIM" / "20240501_120200_IF.mp4",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(two, card / "DCIM" / "20240501_120000_IF.mp4",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(one, card / "DCIM" / "20240501_120100_IF.mp4",
                             std::filesystem::copy_options::overwrite_existing);
}

inline void ClickControl(CVizoViewerDlg& window, int id) {
  QWidget* control = window.GetDlgItem(id);
  QVERIFY(control && control->isVisible() && control->isEnabled());
  QTest::mouseClick(control, Qt::LeftButton);
}

inline void LoadCardAndOpenRow(CVizoViewerDlg& window, const std::filesystem::path& card, int row) {
  window.SetFolderChooser([card](const QString&) { return PathToQString(card); });
  ClickControl(window, mainwnd::kCardFolder);
  QTRY_COMPARE(window.Controller().Mode(), UiCardReady);
  CIconListBox* list = window.ListPanel()->VisibleList();
  QListWidgetItem* item = list->item(row);
  QVERIFY(item);
  const QPoint at = list->visualItemRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QTRY_COMPARE(window.Controller().Mode(), UiPlaying);
  // The sensor track and the store are read beside the window; they come a moment later.
  QTRY_VERIFY(!window.Controller().Loading());
  QTRY_VERIFY_WITH_TIMEOUT(!window.FrontView()->CurrentFrame().isNull(), 5000);
}

// The message box open now (of those that pass the filter), or null.
inline CMsgBoxDlg* OpenBox(const std::function<bool(CMsgBoxDlg&)>& filter = {}) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<CMsgBoxDlg*>(w); box && box->isVisible() && (!filter || filter(*box))) return box;
  }
  return nullptr;
}

// Runs look(box) on the message box as soon as one opens (within the timeout), for a click that
// opens a modal box and returns only when the box has closed.
inline void WhenBoxOpens(std::function<void(CMsgBoxDlg&)> look, int timeoutMs = 10000,
                         std::function<bool(CMsgBoxDlg&)> filter = {}) {
  auto* waited = new int(0);
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, look, timeoutMs, filter] {
    *waited += 20;
    CMsgBoxDlg* box = OpenBox(filter);
    if (!box && *waited < timeoutMs) return;
    poll->stop();
    poll->deleteLater();
    delete waited;
    if (box) look(*box);
  });
  poll->start();
}

inline void ClickBoxButton(CMsgBoxDlg& box, int id) { QTest::mouseClick(box.Button(id), Qt::LeftButton); }

}  // namespace vizo::test
