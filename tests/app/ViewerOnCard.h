#pragma once
// The main window on a card of test recordings, for the tests of its satellites and dialogs:
// the card loaded with the folder button and a row opened with a double click, as a user does.

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestRecordings.h"
#include "app/VizoViewerDlg.h"
#include "catalogue/RecListDlg.h"
#include "platform/QtText.h"
#include "playback/MemoDlg.h"
#include "player/Video2Dlg.h"
#include "skin/IconListBox.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo::test {

// The language column and rows of the tests that check texts fit their boxes: the scripts with
// the widest texts (Korean, English, Russian).
inline void AddFittingLanguageRows() {
  QTest::addColumn<int>("language");
  QTest::newRow("Korean") << 0;
  QTest::newRow("English") << 1;
  QTest::newRow("Russian") << 4;
}

class ViewerOnCard {
 public:
  // Recordings named by file name (in the card's DCIM folder), each made with these
  // vizo-recgen arguments.
  struct Recording {
    std::string name;
    std::vector<std::string> args;
  };

  void MakeCard(const std::vector<Recording>& recordings) {
    card_ = home_.path() / "card";
    std::filesystem::create_directories(card_ / "DCIM");
    for (const Recording& r : recordings) {
      // The tests of this folder share the made recordings: the arguments are part of the key,
      // so two tests giving one file name to different recordings each get their own.
      std::string key;
      for (const std::string& arg : r.args) key += arg + '\n';
      const std::string made =
          TestRecordings::Shared().Make("card_" + std::to_string(std::hash<std::string>{}(key)) + "_" + r.name, r.args);
      std::filesystem::copy_file(made, card_ / "DCIM" / r.name);
    }
  }

  // A card made elsewhere (left as it is when the window closes).
  void UseCard(const std::filesystem::path& card) {
    card_ = card;
    ownCard_ = false;
  }

  void Open(int languageIndex = 1) {
    CVizoViewerDlg::Options options;
    options.languageIndex = languageIndex;
    options.settingsFile = SettingsFile();
    options.tempFolder = TempFolder();
    window_ = std::make_unique<CVizoViewerDlg>(options);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void Close() {
    window_.reset();
    if (ownCard_) std::filesystem::remove_all(card_ / "DCIM" / "info");
  }

  CVizoViewerDlg& Window() { return *window_; }
  const std::filesystem::path& Card() const { return card_; }
  std::filesystem::path TempFolder() const { return home_.path() / "temp"; }
  std::filesystem::path StoreFile() const { return card_ / "DCIM" / "info"; }
  std::filesystem::path SettingsFile() const { return home_.path() / "vizoviewer.ini"; }

  void Click(int id) {
    QWidget* control = Window().GetDlgItem(id);
    QVERIFY(control && control->isVisible() && control->isEnabled());
    QTest::mouseClick(control, Qt::LeftButton);
  }

  // The folder button on the card, then a double click on the row.
  void PlayRow(int row) {
    Window().SetFolderChooser([this](const QString&) { return PathToQString(card_); });
    Click(mainwnd::kCardFolder);
    QTRY_COMPARE(Window().Controller().Mode(), UiCardReady);
    CIconListBox* list = Window().ListPanel()->VisibleList();
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(Window().Controller().Mode(), UiPlaying);
    // The sensor track and the store are read beside the window; they come a moment later.
    QTRY_VERIFY(!Window().Controller().Loading());
    // The rear camera's window comes a moment later; boxes opened after it stay above it.
    if (Window().MainPlayer().VideoStreamCount() >= 2) QTRY_VERIFY(Window().RearWindow()->isVisible());
  }

  // Presses the memo button and runs drive while the dialog is open; drive must close it.
  void WithMemoDialog(const std::function<void(CMemoDlg&)>& drive) {
    QTimer look;
    bool ran = false;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<CMemoDlg*>(w);
        if (!dialog || !dialog->isVisible() || ran) continue;
        ran = true;
        look.stop();
        drive(*dialog);
        if (dialog->isVisible()) dialog->reject();  // a failed check must not leave it open
        return;
      }
    });
    look.start();
    Click(mainwnd::kMemo);
    QVERIFY(ran);
  }

  // Saves the screen's picture over the widget under $VIZO_SCREENSHOTS, when it is set.
  static void Shoot(QWidget* widget, const char* name) {
    if (!qEnvironmentVariableIsSet("VIZO_SCREENSHOTS")) return;
    // A dialog just opened is mapped a moment later; until then the screen shows what lies beneath.
    WaitOnScreen(widget);
    SaveScreenshot(ScreenPixels(widget), QLatin1String(name));
  }

 private:
  TempDir home_;
  std::filesystem::path card_;
  bool ownCard_ = true;
  std::unique_ptr<CVizoViewerDlg> window_;
};

}  // namespace vizo::test
