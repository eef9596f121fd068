#pragma once
// The large map: 500 x 600, docked against the main window's left edge (lock button shown) or
// floating where the user drags it (unlock button shown); a close button goes back to the small
// map.

#include "map/MapDlg.h"

namespace vizo {

class CLargeMapDlg : public CMapDlg {
  Q_OBJECT
 public:
  static constexpr int kClose = 1039;
  static constexpr int kLock = 1040;
  static constexpr int kUnlock = 1041;
  static constexpr QSize kSize{500, 600};

  // The page loads on StartLoading, or when the map is first shown.
  CLargeMapDlg(QWidget* owner, IMapHost& host, QWebEngineProfile* profile, const std::filesystem::path& pageFile);

  // Docked beside the main window, shown, with the stored view (the large-map controls the first
  // time).
  void ShowWindow();
  void FollowMainWindow();
  bool Docked() const;

  void OnCommand(int id) override;

 protected:
  QRect BrowserRect() const override { return QRect(3, 41, 495, 556); }
  void OnReady() override;

 private:
  QRect DockedPlace() const;
  void FirstShownOptions();
  bool shownBefore_ = false;
};

}  // namespace vizo
