#pragma once
// The box that says, once and in the window, that the viewer runs without its embedded browser:
// a user who started it from a menu never sees the terminal.

namespace vizo {

class CMsgBoxDlg;

// Makes the box a warning with the title and the reason in the UI language (0, 1 or 4).
void SetUpBrowserOffBox(CMsgBoxDlg& box, int languageIndex);

}  // namespace vizo
