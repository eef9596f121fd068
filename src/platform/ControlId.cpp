/*
 * Keeps a number on a widget as a dynamic property and passes it to the nearest CWndBase above
 * that widget when the control reports something. Without such a window the report is dropped.
 */
#include "platform/ControlId.h"

#include "platform/WndBase.h"

#include <QVariant>
#include <QWidget>

namespace vizo {

namespace {
constexpr const char* kIdProperty = "vizoControlId";

CWndBase* OwningWindow(QWidget* control) {
  // The search starts at the parent, so a control that is itself a CWndBase never receives its own
  // notification.
  for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* wnd = dynamic_cast<CWndBase*>(w)) return wnd;
  }
  return nullptr;
}
}  // namespace

void SetControlId(QWidget* control, int id) { control->setProperty(kIdProperty, id); }

int ControlId(const QWidget* control) {
  const QVariant v = control ? control->property(kIdProperty) : QVariant();
  return v.isValid() ? v.toInt() : kNoControlId;
}

void NotifyParent(QWidget* control, int msg) {
  if (CWndBase* wnd = OwningWindow(control)) wnd->OnControlNotify(msg, ControlId(control));
}

void SendCommand(QWidget* control) {
  if (CWndBase* wnd = OwningWindow(control)) wnd->OnCommand(ControlId(control));
}

}  // namespace vizo
