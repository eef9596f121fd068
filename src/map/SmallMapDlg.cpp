#include "map/SmallMapDlg.h"

#include "map/MapHost.h"
#include "platform/ScreenPlace.h"
#include "skin/SkinImages.h"

namespace vizo {

namespace {
constexpr int kBackground = 2006;
constexpr int kDeleteFilesMs = 4000;
}  // namespace

CSmallMapDlg::CSmallMapDlg(QWidget* owner, IMapHost& host, QWebEngineProfile* profile,
                           const std::filesystem::path& pageFile, std::vector<std::filesystem::path> pageFiles)
    : CMapDlg(owner, host, MapWindowRole::Small, profile, pageFile), pageFiles_(std::move(pageFiles)) {
  setWindowTitle(QStringLiteral("Map"));
  SetBackground(LoadSkinBitmap(kBackground));
  resize(kSize);
}

CSmallMapDlg::~CSmallMapDlg() { KillTimer(kTimerDeleteFiles); }

QRect CSmallMapDlg::Place() const {
  const QRect main = Host().MainWindowRect();
  // The main window's centre picks the screen, even when its corner lies on another.
  return KeepInside(QRect(main.topLeft() + kOffset, kSize), ScreenAreaAt(main.center()));
}

void CSmallMapDlg::ShowWindow() {
  setGeometry(Place());
  show();
  PushView();
  FitRouteIfDue();
}

void CSmallMapDlg::FollowMainWindow() {
  if (isVisible()) setGeometry(Place());
}

// Started only after readiness, because CheckReady may have to load the page file again until
// then.
void CSmallMapDlg::OnReady() { SetTimer(kTimerDeleteFiles, kDeleteFilesMs); }

void CSmallMapDlg::OnTimer(int id) {
  // The readiness timer must reach the base class, or its check would not run.
  if (id != kTimerDeleteFiles) {
    CMapDlg::OnTimer(id);
    return;
  }
  // The pages already loaded keep working without their files.
  KillTimer(kTimerDeleteFiles);
  for (const auto& file : pageFiles_) {
    // With an error code, a file that can't be removed throws nothing and the rest are still
    // tried.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
}

}  // namespace vizo
