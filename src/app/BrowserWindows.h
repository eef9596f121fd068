#pragma once
// The windows with the embedded browser (the print window and the map windows) live in a module
// of their own, loaded after the main window's first paint: the program then starts without
// loading and binding the browser's libraries. This is what the program and the module share.

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

namespace vizo {

class CVizoViewerDlg;

// Owns the browser windows of one main window; the main window is handed them when they are
// made and loses them again when this goes.
class IBrowserWindows {
 public:
  virtual ~IBrowserWindows() = default;
};

struct BrowserStart {
  // Without a temporary folder the map pages cannot be written: only the print window is made.
  std::optional<std::filesystem::path> tempFolder;
  std::filesystem::path settingsFile;
};

// The module's one entry point, found by this name.
inline constexpr const char* kBrowserEntryPoint = "vizo_make_browser_windows";
using MakeBrowserWindowsFunction = IBrowserWindows* (*)(CVizoViewerDlg& window, const BrowserStart& start);

// The module's file name, looked for beside the program (the build tree) and in
// ../lib/vizoviewer/modules/ from it (the installed tree).
inline constexpr const char* kBrowserModuleName = "vizoviewer-browser.so";

struct LoadedBrowser {
  std::unique_ptr<IBrowserWindows> windows;
  QString error;  // why there are no windows, when there are none
};

// Loads the module and makes the browser windows for the window. The module is never unloaded.
LoadedBrowser LoadBrowserWindows(CVizoViewerDlg& window, const BrowserStart& start);

}  // namespace vizo
