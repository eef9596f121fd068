#pragma once
// Numeric control identifiers on Qt widgets, and the routing of control notifications and
// commands to the window that holds the control.

class QWidget;

namespace vizo {

inline constexpr int kNoControlId = -1;

void SetControlId(QWidget* control, int id);
int ControlId(const QWidget* control);  // kNoControlId when none was set

// Finds the nearest CWndBase above the control and hands it (msg, id of the control).
void NotifyParent(QWidget* control, int msg);
// Same routing for a command (button click): OnCommand(id of the control).
void SendCommand(QWidget* control);

}  // namespace vizo
