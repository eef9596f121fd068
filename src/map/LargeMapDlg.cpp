#include "map/LargeMapDlg.h"

#include "map/MapHost.h"
#include "platform/ScreenPlace.h"
#include "skin/SkinImages.h"
#include "skin/xSkinButton.h"

namespace vizo {

namespace {

constexpr int kBackground = 2007;

struct Face {
  int id;
  int normal, pressed, hover, disabled;
  QRect place;
};
// The close button wears the main window's close pictures.
constexpr Face kFaces[] = {
    {CLargeMapDlg::kLock, 2213, 2214, 2215, 2213, QRect(16, 6, 52, 25)},
    {CLargeMapDlg::kUnlock, 2216, 2217, 2218, 2216, QRect(16, 6, 52, 25)},
    {CLargeMapDlg::kClose, 2036, 2037, 2038, 2036, QRect(462, 10, 24, 16)},
};

}  // namespace

CLargeMapDlg::CLargeMapDlg(QWidget* owner, IMapHost& host, QWebEngineProfile* profile,
                           const std::filesystem::path& pageFile)
    : CMapDlg(owner, host, MapWindowRole::Large, profile, pageFile) {
  setWindowTitle(QStringLiteral("Map"));
  SetBackground(LoadSkinBitmap(kBackground));
  resize(kSize);
  for (const Face& f : kFaces) {
    auto* button = new CxSkinButton(this, f.id);
    button->SetImages(f.normal, f.pressed, f.hover, f.disabled, f.place);
    button->setFocusPolicy(Qt::NoFocus);
  }
  GetDlgItem(kUnlock)->hide();
}

QRect CLargeMapDlg::DockedPlace() const {
  // Left of the main window; a main window at the screen's left edge has it on its right.
  const QRect main = Host().MainWindowRect();
  return DockBeside(main, kSize, 1, DockSide::Left, ScreenAreaAt(main.center()));
}

bool CLargeMapDlg::Docked() const { return !GetDlgItem(kLock)->isHidden(); }

void CLargeMapDlg::ShowWindow() {
  setGeometry(DockedPlace());
  GetDlgItem(kLock)->show();
  GetDlgItem(kUnlock)->hide();
  SetClientIsCaption(false);
  show();
  Host().PlaceSatellites();
  PushView();
  if (!shownBefore_) {
    shownBefore_ = true;
    Call({"setLargeMapOptions", {}});
  }
  FitRouteIfDue();
}

void CLargeMapDlg::FollowMainWindow() {
  if (isVisible() && Docked()) setGeometry(DockedPlace());
}

void CLargeMapDlg::OnCommand(int id) {
  switch (id) {
    case kLock:
      // Floating: the main window leaves it where it is, and it is dragged by its frame.
      GetDlgItem(kLock)->hide();
      GetDlgItem(kUnlock)->show();
      SetClientIsCaption(true);
      break;
    case kUnlock:
      GetDlgItem(kLock)->show();
      GetDlgItem(kUnlock)->hide();
      SetClientIsCaption(false);
      Host().PlaceSatellites();
      FollowMainWindow();
      break;
    case kClose:
      // As the page's own small-map button.
      Host().SwitchMap(ApplyMapCommand(Host().ViewState(), {MapCommandKind::SmallMap, {}, {}}, Role()));
      break;
    default:
      break;
  }
}

}  // namespace vizo
