#pragma once
// A small coloured popup that shows a value near the mouse and hides itself after a while.

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QWidget>

namespace vizo {

class CColorToolTip : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHideTimer = 1;

  explicit CColorToolTip(QWidget* owner = nullptr);

  void Create(int width, int height);
  // Shows the text centred above the point (screen coordinates) and restarts the hide timer.
  void Show(const QString& text, int x, int y);
  void Hide();

  void SetColors(QColor background, QColor text, QColor frame);
  void SetTipFont(const QFont& font) { font_ = font; }
  void SetDisplayTime(int milliseconds) { displayTime_ = milliseconds; }
  QString TipText() const { return text_; }
  void OnTimer(int id);
  bool IsHideTimerActive() const { return hideTimer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QString text_;
  QColor background_{249, 250, 238};
  QColor textColor_{Qt::black};
  QColor frame_{155, 110, 53};
  QFont font_;
  int displayTime_ = 500;
  QBasicTimer hideTimer_;
};

}  // namespace vizo
