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
  // The title of the skin's small dialogs (memo, clip), right-aligned in the title bar of their
  // shared background picture.
  static CSkinStatic* MakeDialogTitle(QWidget* parent, const QFont& font);

  void SetText(const QString& text);
  QString Text() const { return text_; }
  void SetToolTipText(const QString& text) { setToolTip(text); }
  void SetFont(const QFont& font) {
    font_ = font;
    update();
  }
  void SetFormat(int format) {
    format_ = format;
    update();
  }
  void SetFontHeight(int height) {
    fontHeight_ = height;
    update();
  }
  void SetBold(bool bold) {
    bold_ = bold;
    update();
  }
  void SetTextColor(QColor color) {
    textColor_ = color;
    update();
  }
  void SetBkColor(QColor color) {
    bkColor_ = color;
    update();
  }
  void SetFrameWidth(int width) {
    frameWidth_ = width;
    update();
  }
  void SetTransparent(bool on);
  QColor TextColor() const { return textColor_; }
  int Format() const { return format_; }
  // The font set with SetFont; a default font when none was set.
  QFont Font() const { return font_.value_or(QFont()); }
  // The font the text is drawn in: the set one, made smaller when the text would not fit.
  QFont ShownFont() const;
  QColor BkColor() const { return bkColor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString text_;
  std::optional<QFont> font_;
  int format_ = 37;  // centred both ways, one line
  int fontHeight_ = 12;
  bool bold_ = false;
  QColor textColor_{8, 3, 69};
  QColor bkColor_{236, 232, 213};
  int frameWidth_ = 0;
  bool transparent_ = false;
};

}  // namespace vizo
