// The entry point of the module with the browser windows: the print window and, when the
// program has its temporary folder, the map windows.

#include <optional>

#include "app/BrowserWindows.h"
#include "app/MapSourceSettings.h"
#include "app/MapWindows.h"
#include "app/PrintWindowLink.h"
#include "app/VizoViewerDlg.h"
#include "map/MapProfile.h"
#include "report/PrintDlg.h"

namespace vizo {

namespace {

class CBrowserWindows : public IBrowserWindows {
 public:
  CBrowserWindows(CVizoViewerDlg& window, const BrowserStart& start)
      : window_(window), printWindow_(&window), printLink_(printWindow_) {
    window_.SetPrintWindow(&printLink_);
    if (!start.tempFolder) return;
    maps_.emplace(window_, *start.tempFolder, LoadTileSources(start.settingsFile));
    window_.SetMapWindows(&*maps_);
    // A card already loaded is centred on as soon as the pages can take it.
    if (window_.Controller().Mode() != UiNoCard) maps_->CentreAfterCardLoad();
  }
  ~CBrowserWindows() override {
    window_.SetMapWindows(nullptr);
    window_.SetPrintWindow(nullptr);
  }

 private:
  CVizoViewerDlg& window_;
  CPrintDlg printWindow_;
  CPrintWindowLink printLink_;
  std::optional<CMapWindows> maps_;
};

}  // namespace

}  // namespace vizo

// The schemes are registered here, before the first browser object: the browser's libraries
// are not loaded before this module.
extern "C" __attribute__((visibility("default"))) vizo::IBrowserWindows* vizo_make_browser_windows(
    vizo::CVizoViewerDlg& window, const vizo::BrowserStart& start) {
  vizo::RegisterMapCommandSchemes();
  return new vizo::CBrowserWindows(window, start);
}
