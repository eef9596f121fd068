#include "map/SmallMapDlg.h"

#include "map/MapHost.h"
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

void CSmallMapDlg::ShowWindow() {
  setGeometry(QRect(Host().MainWindowRect().topLeft() + kOffset, kSize));
  show();
  PushView();
}

void CSmallMapDlg::FollowMainWindow() {
  if (isVisible()) setGeometry(QRect(Host().MainWindowRect().topLeft() + kOffset, kSize));
}

void CSmallMapDlg::OnReady() { SetTimer(kTimerDeleteFiles, kDeleteFilesMs); }

void CSmallMapDlg::OnTimer(int id) {
  if (id != kTimerDeleteFiles) {
    CMapDlg::OnTimer(id);
    return;
  }
  // The pages already loaded keep working without their files.
  KillTimer(kTimerDeleteFiles);
  for (const auto& file : pageFiles_) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
}

}  // namespace vizo
