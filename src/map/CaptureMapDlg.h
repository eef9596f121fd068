#pragma once
// The capture map: 300 x 450, never seen on the screen, where the map of a printed report is
// drawn and taken.

#include <QImage>

#include "map/MapDlg.h"

namespace vizo {

class CCaptureMapDlg : public CMapDlg {
  Q_OBJECT
 public:
  static constexpr QSize kSize{300, 450};

  CCaptureMapDlg(QWidget* owner, IMapHost& host, QWebEngineProfile* profile, const std::filesystem::path& pageFile);

  // The position marked with the stored zoom, style and provider, the page's buttons hidden;
  // asked before the page has loaded, it is set once it has.
  // The calls given (the route) go first, before the print view's own.
  void PreparePrintView(double latitude, double longitude, std::vector<ScriptCall> calls = {});
  // The client area as the browser draws it now; null when the page has not loaded.
  QImage TakeMap();

 protected:
  QRect BrowserRect() const override { return QRect(-2, -2, 304, 454); }

 private:
  std::vector<ScriptCall> heldView_;
};

}  // namespace vizo
