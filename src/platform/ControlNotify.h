#pragma once
// Notifications that skinned controls send to the window that holds them. The numbers are the
// window-message numbers the windows were designed around; keep them stable.

namespace vizo {

enum ControlNotify : int {
  kNotifyRelayout = 1124,       // wrapped list asks its scroll frame to lay out again
  kNotifyStaticClicked = 1224,  // 0x4C8 skinned static: left button down
  kNotifyEditSetFocus = 1225,   // skinned edit got the focus
  kNotifyEditKillFocus = 1226,  // skinned edit lost the focus
  kNotifyEditChange = 1227,     // skinned edit text changed
  kNotifyEditMaxText = 1228,    // skinned edit text reached its limit
  kNotifyButtonHover = 1234,    // 0x4D2 skinned button shows its hover or pressed face
  kNotifyButtonNormal = 1235,   // 0x4D3 skinned button shows its normal face again
  kNotifySliderHover = 1245,    // 0x4DD mouse rests on a slider
  kNotifySliderPress = 1246,    // 0x4DE left button down on a slider
  kNotifySliderCommit = 1247,   // 0x4DF position changed when the mouse capture ended
  kNotifySliderDrag = 1248,     // 0x4E0 thumb dragged
  kNotifySliderLeave = 1249,    // 0x4E1 mouse left a slider
  kNotifyRadioUncheck = 1280,   // uncheck: another radio button of the group was checked
};

}  // namespace vizo
