#pragma once
// Answers the viewer's skinned message boxes the way a user does: while armed, every box that
// opens is read and one of its buttons is clicked. It looks for the box each turn of the event
// loop, so it never depends on how long anything takes.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "skin/MsgBoxDlg.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

namespace vizo::test {

class MsgBoxAnswerer {
 public:
  struct Seen {
    QString text1, text2;
  };

  MsgBoxAnswerer() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  }

  // Clicks this button (CMsgBoxDlg::kIdYes, kIdNo or kIdOk) of every box from now on; onBox
  // runs first, while the box is open.
  void Answer(int buttonId, std::function<void(CMsgBoxDlg&)> onBox = {}) {
    button_ = buttonId;
    onBox_ = std::move(onBox);
    seen.clear();
    timer_.start();
  }
  void Stop() { timer_.stop(); }

  std::vector<Seen> seen;

 private:
  void Look() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<CMsgBoxDlg*>(w);
      if (!box || !box->isVisible() || answered_ == box) continue;
      answered_ = box;
      seen.push_back({box->Text1()->isVisible() ? box->Text1()->Text() : QString(),
                      box->Text2()->isVisible() ? box->Text2()->Text() : QString()});
      if (onBox_) onBox_(*box);
      QTest::mouseClick(box->Button(button_), Qt::LeftButton);
      answered_ = nullptr;
      return;
    }
  }

  QTimer timer_;
  int button_ = CMsgBoxDlg::kIdOk;
  std::function<void(CMsgBoxDlg&)> onBox_;
  CMsgBoxDlg* answered_ = nullptr;
};

}  // namespace vizo::test
