// The program's first start as a new user, as the user meets it on the screen: the window shows
// its pictures, takes a click at once after its first paint (while the work a start leaves for
// after that paint is still running), and what was left for later is there afterwards (the
// vendor's registry mark, the map page files).

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/QtText.h"
#include "skin/MainLayout.h"
#include "skin/SkinImages.h"
#include "support/RunProgram.h"
#include "support/ScreenPixels.h"
#include "support/TempDir.h"

namespace vizo {

namespace {

// The on-screen rectangles of the program's mapped windows, through the X server.
std::vector<QRect> WindowsOf(qint64 pid) {
  std::vector<QRect> windows;
  const auto found = test::RunProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
  for (const std::string& id : test::Lines(found.out)) {
    if (id.empty()) continue;
    const auto geometry = test::RunProgram({"xdotool", "getwindowgeometry", "--shell", id});
    int x = 0, y = 0, w = 0, h = 0;
    for (const std::string& line : test::Lines(geometry.out)) {
      std::sscanf(line.c_str(), "X=%d", &x);
      std::sscanf(line.c_str(), "Y=%d", &y);
      std::sscanf(line.c_str(), "WIDTH=%d", &w);
      std::sscanf(line.c_str(), "HEIGHT=%d", &h);
    }
    windows.emplace_back(x, y, w, h);
  }
  return windows;
}

std::optional<QRect> WindowOfSize(qint64 pid, QSize size) {
  for (const QRect& r : WindowsOf(pid)) {
    if (r.size() == size) return r;
  }
  return std::nullopt;
}

QRect ToQRect(const mainwnd::Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

class FirstStartTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir home_;
  QProcess viewer_;
  QRect window_;

  // The window's background with its logo, as the window paints them.
  static QImage Background() {
    QImage background = LoadSkinImage(mainwnd::kBackground).convertToFormat(QImage::Format_RGB32);
    QPainter(&background).drawImage(mainwnd::kLogoX, mainwnd::kLogoY, LoadSkinImage(mainwnd::kLogo));
    return background;
  }

  // The screen over a part of the main window shows the background there, with the picture (if
  // any) drawn over it at the part's corner.
  bool Shows(const QRect& local, int picture = 0) const {
    QImage expected = Background().copy(local);
    if (picture) QPainter(&expected).drawImage(0, 0, LoadSkinImage(picture));
    const QImage shown = test::ScreenPixels(local.translated(window_.topLeft()));
    return test::ShareDiffering(shown.convertToFormat(QImage::Format_RGB32), expected) < 0.02;
  }

 private slots:
  void initTestCase() {
    InitSkinResources();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"config", "cache", "data", "runtime"}) {
      std::filesystem::create_directories(home_.path() / name);
      std::filesystem::permissions(home_.path() / name, std::filesystem::perms::owner_all);
    }
    env.insert("HOME", PathToQString(home_.path()));
    env.insert("XDG_CONFIG_HOME", PathToQString(home_.path() / "config"));
    env.insert("XDG_CACHE_HOME", PathToQString(home_.path() / "cache"));
    env.insert("XDG_DATA_HOME", PathToQString(home_.path() / "data"));
    env.insert("XDG_RUNTIME_DIR", PathToQString(home_.path() / "runtime"));
    viewer_.setProcessEnvironment(env);
    viewer_.start(QStringLiteral(VIZOVIEWER), {});
    QVERIFY(viewer_.waitForStarted());
  }

  void cleanupTestCase() {
    viewer_.kill();
    viewer_.waitForFinished();
  }

  // The first paint: the background with the logo, and faces of controls decoded ahead (the
  // gauge's, the close button's).
  void WindowShowsItsPictures() {
    const QSize size(mainwnd::kWindow.w, mainwnd::kWindow.h);
    QTRY_VERIFY_WITH_TIMEOUT((window_ = WindowOfSize(viewer_.processId(), size).value_or(QRect())).isValid(), 20000);
    const QImage logo = LoadSkinImage(mainwnd::kLogo);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(QRect(300, 530, 480, 30)), 10000);  // between the seek and the transport bar
    QVERIFY(Shows(QRect(mainwnd::kLogoX, mainwnd::kLogoY, logo.width(), logo.height())));
    QVERIFY(Shows(ToQRect(mainwnd::kGaugePlace), mainwnd::kGaugeFirst + 1));
    QVERIFY(Shows(QRect(986, 10, 24, 16), 2036));  // the close button
    test::SaveScreenshot(test::ScreenPixels(window_), QStringLiteral("first-start"));
  }

  // At once after that paint: the about button opens its box.
  void ClickAtOnceIsTaken() {
    QVERIFY(window_.isValid());
    const QRect about(907, 6, 52, 25);
    QVERIFY(test::ScreenClick(window_.topLeft() + about.center()));
    QTRY_VERIFY_WITH_TIMEOUT(WindowOfSize(viewer_.processId(), QSize(364, 148)).has_value(), 20000);
  }

  // Left for after the first paint, and there by then.
  void LaterWorkIsDone() {
    const std::filesystem::path registry = home_.path() / "config" / "Orvanta" / "registry.ini";
    QTRY_VERIFY_WITH_TIMEOUT(FileText(registry).find("usingDShow=1") != std::string::npos, 20000);
    const std::filesystem::path page = home_.path() / "runtime" / "vizoviewer" / "_map.html";
    QTRY_VERIFY_WITH_TIMEOUT(FileText(page).find("<!DOCTYPE html>") != std::string::npos, 20000);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::FirstStartTest)
#include "FirstStartTest.moc"
