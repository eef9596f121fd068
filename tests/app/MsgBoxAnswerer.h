#pragma once
// Answers the viewer's skinned message boxes the way a user does: while armed, every box that
// opens is read from the screen and one of its buttons is clicked. It looks for the box each
// turn of the event loop, so it never depends on how long anything takes.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "skin/MsgBoxDlg.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "support/ScreenPixels.h"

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
      seen.push_back({ShownText(box->Text1()), ShownText(box->Text2())});
      if (onBox_) onBox_(*box);
      QTest::mouseClick(box->Button(button_), Qt::LeftButton);
      answered_ = nullptr;
      return;
    }
  }

  // The text of a shown line as the user reads it: marked when the screen never showed it.
  static QString ShownText(const CSkinStatic* text) {
    if (!text->isVisible()) return {};
    return ColourShowsOver(text, text->TextColor()) ? text->Text()
                                                    : QStringLiteral("(not on the screen) ") + text->Text();
  }

  QTimer timer_;
  int button_ = CMsgBoxDlg::kIdOk;
  std::function<void(CMsgBoxDlg&)> onBox_;
  CMsgBoxDlg* answered_ = nullptr;
};

}  // namespace vizo::test
