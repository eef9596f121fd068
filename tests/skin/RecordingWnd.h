#pragma once
// A window that records what its controls tell it, for the control tests.

#include "platform/WndBase.h"

#include <QApplication>
#include <QMouseEvent>
#include <utility>
#include <vector>

namespace vizo::test {

class CRecordingWnd : public CWndBase {
 public:
  CRecordingWnd() { resize(400, 200); }
  void OnControlNotify(int msg, int id) override { notes.emplace_back(msg, id); }
  void OnCommand(int id) override { commands.push_back(id); }

  int Count(int msg) const {
    int n = 0;
    for (const auto& [m, id] : notes) n += m == msg;
    return n;
  }
  void Clear() {
    notes.clear();
    commands.clear();
  }

  std::vector<std::pair<int, int>> notes;
  std::vector<int> commands;
};

// Sends one mouse event straight to a widget (buttons: the state after the event).
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton) {
  QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

inline void Press(QWidget* w, QPoint pos) {
  SendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}
inline void Move(QWidget* w, QPoint pos, bool held) {
  SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
}
inline void Release(QWidget* w, QPoint pos) {
  SendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

}  // namespace vizo::test
