#pragma once
// The small map: 300 x 150 over the corner of the main window's video view.

#include "map/MapDlg.h"

namespace vizo {

class CSmallMapDlg : public CMapDlg {
  Q_OBJECT
 public:
  static constexpr int kTimerDeleteFiles = 1;
  static constexpr QSize kSize{300, 150};
  static constexpr QPoint kOffset{10, 42};  // from the main window's top-left corner

  // pageFiles: the page files in the temporary folder, removed on DeletePageFilesSoon.
  CSmallMapDlg(QWidget* owner, IMapHost& host, QWebEngineProfile* profile, const std::filesystem::path& pageFile,
               std::vector<std::filesystem::path> pageFiles);
  ~CSmallMapDlg() override;

  // To its place on the main window, shown, with the stored view.
  void ShowWindow();
  void FollowMainWindow();
  // Over the corner of the main window's video view, on the screen.
  QRect Place() const;

  // The page files go 4 s from now: every page has been loaded from them by then.
  void DeletePageFilesSoon();

  void OnTimer(int id) override;

 protected:
  QRect BrowserRect() const override { return QRect(3, 3, 294, 144); }

 private:
  std::vector<std::filesystem::path> pageFiles_;
};

}  // namespace vizo
