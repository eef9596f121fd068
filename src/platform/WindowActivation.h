#pragma once
// Brings a window to the front at another program's request. On X11 a plain activation carries
// the time of this program's last input, which the X server (and a window manager's focus
// stealing guard) rightly refuses when the user has worked elsewhere since; the request of a
// second start stands for the user's own action, so it is made as a pager makes it.

class QWidget;

namespace vizo {

void BringToFront(QWidget& window);

}  // namespace vizo
