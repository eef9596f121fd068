#pragma once
// The box that says, once and in the window, that the viewer runs without its embedded browser:
// a user who started it from a menu never sees the terminal.

namespace vizo {

class CMsgBoxDlg;

// Why the browser is off: refused as root, or its module is missing or does not load.
enum class BrowserOff { AsRoot, ModuleMissing };

// Makes the box a warning with the title and the reason in the UI language (0, 1 or 4).
void SetUpBrowserOffBox(CMsgBoxDlg& box, int languageIndex, BrowserOff why = BrowserOff::AsRoot);

}  // namespace vizo
