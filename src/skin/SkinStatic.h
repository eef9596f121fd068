#pragma once
// A text label painted in its own colours; a left click is passed on to the window (1224).

#include <QColor>
#include <QFont>
#include <QWidget>
#include <optional>

namespace vizo {

class CSkinStatic : public QWidget {
  Q_OBJECT
 public:
  CSkinStatic(QWidget* parent, int id);

  void SetText(const QString& text);
  QString Text() const { return m_text; }
  void SetToolTipText(const QString& text) { setToolTip(text); }
  void SetFont(const QFont& font) {
    m_font = font;
    update();
  }
  void SetFormat(int format) {
    m_format = format;
    update();
  }
  void SetFontHeight(int height) {
    m_fontHeight = height;
    update();
  }
  void SetBold(bool bold) {
    m_bold = bold;
    update();
  }
  void SetTextColor(QColor color) {
    m_textColor = color;
    update();
  }
  void SetBkColor(QColor color) {
    m_bkColor = color;
    update();
  }
  void SetFrameWidth(int width) {
    m_frameWidth = width;
    update();
  }
  void SetTransparent(bool on);
  QColor TextColor() const { return m_textColor; }
  QColor BkColor() const { return m_bkColor; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString m_text;
  std::optional<QFont> m_font;
  int m_format = 37;  // centred both ways, one line
  int m_fontHeight = 12;
  bool m_bold = false;
  QColor m_textColor{8, 3, 69};
  QColor m_bkColor{236, 232, 213};
  int m_frameWidth = 0;
  bool m_transparent = false;
};

}  // namespace vizo
