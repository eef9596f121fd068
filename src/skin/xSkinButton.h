#pragma once
// Push button, check box and radio button drawn from one picture per state (normal, pressed,
// hover, disabled), optionally shaped by a mask, with its caption drawn over the picture.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <array>
#include <optional>

namespace vizo {

class CxSkinButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum Kind { kPush = 0, kCheckBox = 2, kRadio = 4 };
  enum DrawMode { kDrawPlain = 0, kDrawStretch = 1, kDrawTile = 2 };

  CxSkinButton(QWidget* parent, int id, Kind kind = kPush);

  // Kind from button style bits: both low bits set = auto check box, bits 0 and 3 = auto radio.
  static Kind KindFromStyle(unsigned style);

  // Sets the pictures (0 = none; disabled 0 = the normal picture). A mask shapes the button and
  // sizes it to the mask. Resets draw mode to plain, border off and margin 0.
  void SetSkin(int normal, int pressed, int hover, int disabled, int mask = 0);
  // The usual set-up of the windows: empty caption, four pictures, placed at its rectangle.
  void SetImages(int normal, int pressed, int hover, int disabled, const QRect& rect);
  // A captioned button of the skin's small dialogs (memo, clip): the plain button pictures,
  // grey text turning orange under the pointer, and no focus of its own, so the dialog's text
  // boxes keep the keys.
  static CxSkinButton* MakeDialogButton(QWidget* parent, int id, const QRect& place, const QString& caption,
                                        const QFont& font);

  void SetDrawMode(DrawMode mode) {
    drawMode_ = mode;
    update();
  }
  void SetBorder(bool on) {
    border_ = on;
    update();
  }
  void SetMargin(int margin) {
    margin_ = margin;
    update();
  }
  void SetTextColors(QColor normal, QColor hover) {
    normalText_ = normal;
    hoverText_ = hover;
    update();
  }
  void SetDisabledTextColor(QColor color) { disabledText_ = color; }
  void UseDisabledTextColor() { useDisabledColor_ = true; }
  void SetTextFormat(int format) {
    textFormat_ = format;
    update();
  }
  void SetTextOffset(int offset) {
    textOffset_ = offset;
    update();
  }
  // Radio buttons with the same group number under one parent uncheck each other.
  void SetGroup(int group) { group_ = group; }

  Kind ButtonKind() const { return kind_; }
  int Id() const;
  void SetCheck(bool check);
  bool GetCheck() const { return checked_; }
  bool IsHover() const { return hover_; }
  bool HasImage() const { return !Face(kNormalFace).isNull(); }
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
  enum FaceIndex { kNormalFace, kPressedFace, kHoverFace, kDisabledFace, kFaceCount };
  // A state's picture, decoded (and masked) the first time it is drawn: a window with many
  // buttons shows only their normal faces at first, and most never show all four.
  const QPixmap& Face(FaceIndex index) const;
  void DrawImage(QPainter& painter, const QPixmap& image);
  void UncheckOthersInGroup();

  Kind kind_;
  bool checked_ = false;
  bool hover_ = false;
  bool pressed_ = false;
  std::array<int, kFaceCount> faceIds_{};
  mutable std::array<std::optional<QPixmap>, kFaceCount> faces_;
  QImage maskImage_;
  bool hasMask_ = false;
  int margin_ = 0;
  QColor normalText_;
  QColor hoverText_;
  QColor disabledText_;
  int textFormat_ = 0;
  int textOffset_ = 0;
  bool border_ = false;
  DrawMode drawMode_ = kDrawStretch;
  bool useDisabledColor_ = false;
  int group_ = 0;
};

}  // namespace vizo
