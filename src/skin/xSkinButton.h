#pragma once
// Push button, check box and radio button drawn from one picture per state (normal, pressed,
// hover, disabled), optionally shaped by a mask, with its caption drawn over the picture.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>

namespace vizo {

class CxSkinButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum Kind { kPush = 0, kCheckBox = 2, kRadio = 4 };
  enum DrawMode { kDrawPlain = 0, kDrawStretch = 1, kDrawTile = 2 };

  CxSkinButton(QWidget* parent, int id, Kind kind = kPush);

  // Kind from button style bits: both low bits set = auto check box, bits 0 and 3 = auto radio.
  static Kind KindFromStyle(unsigned style);

  // Loads the pictures (0 = none; disabled 0 = the normal picture). A mask shapes the button and
  // sizes it to the mask. Resets draw mode to plain, border off and margin 0.
  void SetSkin(int normal, int pressed, int hover, int disabled, int mask = 0);
  // The usual set-up of the windows: empty caption, four pictures, placed at its rectangle.
  void SetImages(int normal, int pressed, int hover, int disabled, const QRect& rect);

  void SetDrawMode(DrawMode mode) {
    m_drawMode = mode;
    update();
  }
  void SetBorder(bool on) {
    m_border = on;
    update();
  }
  void SetMargin(int margin) {
    m_margin = margin;
    update();
  }
  void SetTextColors(QColor normal, QColor hover) {
    m_normalText = normal;
    m_hoverText = hover;
    update();
  }
  void SetDisabledTextColor(QColor color) { m_disabledText = color; }
  void UseDisabledTextColor() { m_useDisabledColor = true; }
  void SetTextFormat(int format) {
    m_textFormat = format;
    update();
  }
  void SetTextOffset(int offset) {
    m_textOffset = offset;
    update();
  }
  // Radio buttons with the same group number under one parent uncheck each other.
  void SetGroup(int group) { m_group = group; }

  Kind ButtonKind() const { return m_kind; }
  int Id() const;
  void SetCheck(bool check);
  bool GetCheck() const { return m_checked; }
  bool IsHover() const { return m_hover; }
  bool HasImage() const { return !m_normal.isNull(); }
  // Message 1280 (kNotifyRadioUncheck): another radio button of the group was checked.
  void OnRadioUncheck();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void DrawImage(QPainter& painter, const QPixmap& image);
  void UncheckOthersInGroup();

  Kind m_kind;
  bool m_checked = false;
  bool m_hover = false;
  bool m_pressed = false;
  QPixmap m_normal, m_pressedImg, m_hoverImg, m_disabled;
  bool m_hasMask = false;
  int m_margin = 0;
  QColor m_normalText;
  QColor m_hoverText;
  QColor m_disabledText;
  int m_textFormat = 0;
  int m_textOffset = 0;
  bool m_border = false;
  DrawMode m_drawMode = kDrawStretch;
  bool m_useDisabledColor = false;
  int m_group = 0;
};

}  // namespace vizo
