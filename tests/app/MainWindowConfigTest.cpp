// The configuration button of the main window: the first opening of a run asks for the
// configuration folder, which is remembered for the run and written to the viewer settings;
// the button does nothing while the window is busy.

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/VizoViewerDlg.h"
#include "devicecfg/ConfigExDlg.h"
#include "devicecfg/ConfigLayout.h"
#include "platform/QtText.h"
#include "skin/MsgBoxDlg.h"
#include "skin/SkinEdit.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vizo {

class MainWindowConfigTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  QStringList seen_;     // what opened modally, in order
  QString folderToPick;  // the folder browser's answer; empty cancels it
  QTimer watch_;

  std::filesystem::path SettingsFile() const { return home_.path() / "vizoviewer.ini"; }

  // Answers whatever opens modally: the message box with its button, the folder browser with
  // the folder to pick, the configuration dialog by reading its path line and cancelling.
  void Answer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<CMsgBoxDlg*>(w)) {
        seen_ << "box: " + box->Text1()->Text();
        QTest::mouseClick(box->Button(CMsgBoxDlg::kIdOk), Qt::LeftButton);
      } else if (auto* browser = qobject_cast<QFileDialog*>(w)) {
        seen_ << "browser";
        if (folderToPick.isEmpty()) {
          browser->reject();
        } else {
          browser->setDirectory(folderToPick);
          static_cast<QDialog*>(browser)->accept();  // the browser's own OK
        }
      } else if (auto* dialog = qobject_cast<CConfigExDlg*>(w); dialog && dialog->isActiveWindow()) {
        QString path;
        for (auto* edit : dialog->findChildren<CSkinEdit*>())
          if (edit->geometry() ==
              QRect(cfgdlg::kPathText.x, cfgdlg::kPathText.y, cfgdlg::kPathText.w, cfgdlg::kPathText.h))
            path = edit->Text();
        seen_ << "dialog: " + path;
        QTest::mouseClick(dialog->GetDlgItem(cfgdlg::kIdCancel), Qt::LeftButton);
      } else {
        continue;
      }
      return;
    }
  }

 private slots:
  void initTestCase() {
    connect(&watch_, &QTimer::timeout, this, &MainWindowConfigTest::Answer);
    watch_.start(40);
  }

  void TheFolderIsAskedOnceAndKeptForTheRun() {
    test::TempDir card;
    CVizoViewerDlg::Options options;
    options.settingsFile = SettingsFile();
    CVizoViewerDlg window(options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* button = window.GetDlgItem(mainwnd::kConfig);

    // Cancelling the browser closes the dialog before it shows; nothing is written.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen_, QStringList({"box: Select folder to save the settings.", "browser"}));
    QVERIFY(!std::filesystem::exists(SettingsFile()));
    QVERIFY(window.isEnabled());

    seen_.clear();
    folderToPick = PathToQString(card.path());
    QTest::mouseClick(button, Qt::LeftButton);
    const QString setupFile = PathToQString(card.path() / "setup.xml");
    QCOMPARE(seen_, QStringList({"box: Select folder to save the settings.", "browser", "dialog: " + setupFile}));
    QVERIFY(test::ReadBytes(SettingsFile()).find("CONFIG=" + card.card()) != std::string::npos);
    QVERIFY(!std::filesystem::exists(card.path() / "setup.xml"));  // cancelled: nothing written

    // The second opening of the run goes straight to the folder chosen.
    seen_.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen_, QStringList({"dialog: " + setupFile}));

    // A busy window ignores the button.
    seen_.clear();
    window.SetBusy(60000);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(200);
    QVERIFY(seen_.isEmpty());
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::MainWindowConfigTest)
#include "MainWindowConfigTest.moc"
