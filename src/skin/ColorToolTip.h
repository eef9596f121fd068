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
  void SetTipFont(const QFont& font) { m_font = font; }
  void SetDisplayTime(int milliseconds) { m_displayTime = milliseconds; }
  QString TipText() const { return m_text; }
  void OnTimer(int id);
  bool IsHideTimerActive() const { return m_hideTimer.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QString m_text;
  QColor m_background{249, 250, 238};
  QColor m_textColor{Qt::black};
  QColor m_frame{155, 110, 53};
  QFont m_font;
  int m_displayTime = 500;
  QBasicTimer m_hideTimer;
};

}  // namespace vizo
