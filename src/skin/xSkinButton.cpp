#include "skin/xSkinButton.h"

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "skin/DrawTextFormat.h"
#include "skin/SkinImages.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>

namespace vizo {

CxSkinButton* CxSkinButton::MakeDialogButton(QWidget* parent, int id, const QRect& place, const QString& caption,
                                             const QFont& font) {
  auto* button = new CxSkinButton(parent, id);
  button->SetImages(2231, 2232, 2233, 2231, place);
  button->setText(caption);
  button->setFont(font);
  button->SetTextColors(QColor(153, 153, 153), QColor(236, 88, 0));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

CxSkinButton::CxSkinButton(QWidget* parent, int id, Kind kind)
    : QAbstractButton(parent),
      kind_(kind),
      normalText_(QApplication::palette().color(QPalette::ButtonText)),
      hoverText_(normalText_),
      disabledText_(QApplication::palette().color(QPalette::Disabled, QPalette::Text)) {
  SetControlId(this, id);
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  connect(this, &QAbstractButton::clicked, this, [this] { SendCommand(this); });
}

CxSkinButton::Kind CxSkinButton::KindFromStyle(unsigned style) {
  // Both bits of a mask must be set: 0x1 alone is a push button, 0x3 a check box and 0x9 a radio
  // button. 0xB holds both patterns and counts as a check box because that test comes first.
  if ((style & 0x3u) == 0x3u) return kCheckBox;
  if ((style & 0x9u) == 0x9u) return kRadio;
  return kPush;
}

int CxSkinButton::Id() const { return ControlId(this); }

void CxSkinButton::SetSkin(int normal, int pressed, int hover, int disabled, int mask) {
  faceIds_ = {normal, pressed, hover, disabled};
  faces_ = {};
  drawMode_ = kDrawPlain;
  border_ = false;
  margin_ = 0;
  hasMask_ = false;
  maskImage_ = QImage();
  clearMask();
  if (mask) {
    QImage maskImage = LoadSkinImage(mask);
    if (!maskImage.isNull()) {
      resize(maskImage.size());
      setMask(RegionFromMask(maskImage));
      hasMask_ = true;
      maskImage_ = std::move(maskImage);
    }
  }
  update();
}

const QPixmap& CxSkinButton::Face(FaceIndex index) const {
  std::optional<QPixmap>& face = faces_[index];
  if (face) return *face;
  const int id = faceIds_[index];
  // No disabled picture of its own: disabled looks as normal.
  if (index == kDisabledFace && !id) return *(face = Face(kNormalFace));
  QPixmap image = id ? LoadSkinBitmap(id) : QPixmap();
  if (!maskImage_.isNull() && !image.isNull()) image = ApplyMask(image, maskImage_);
  return *(face = std::move(image));
}

void CxSkinButton::SetImages(int normal, int pressed, int hover, int disabled, const QRect& rect) {
  setText(QString());
  SetSkin(normal, pressed, hover, disabled);
  setGeometry(rect);
}

void CxSkinButton::SetCheck(bool check) {
  const bool newState = kind_ != kPush && check;
  checked_ = newState;
  if (kind_ == kRadio && newState) UncheckOthersInGroup();
  update();
}

void CxSkinButton::UncheckOthersInGroup() {
  if (!parentWidget()) return;
  // Only radio buttons directly under the same parent and with the same group number are cleared.
  // They keep their check until the event loop runs the queued call.
  const auto siblings = parentWidget()->findChildren<CxSkinButton*>(Qt::FindDirectChildrenOnly);
  for (CxSkinButton* other : siblings) {
    if (other == this || other->kind_ != kRadio || other->group_ != group_) continue;
    // Posted like a window message, so the checking button finishes first.
    QPointer<CxSkinButton> target(other);
    QMetaObject::invokeMethod(
        other,
        [target] {
          if (target) target->OnRadioUncheck();
        },
        Qt::QueuedConnection);
  }
}

void CxSkinButton::OnRadioUncheck() {
  if (!checked_) return;
  checked_ = false;
  update();
}

// The base class asks this too, so a masked button reacts only inside its shape.
bool CxSkinButton::hitButton(const QPoint& pos) const { return hasMask_ ? mask().contains(pos) : rect().contains(pos); }

void CxSkinButton::DrawImage(QPainter& painter, const QPixmap& image) {
  const QRect item = rect();
  switch (drawMode_) {
    case kDrawTile:
      DrawTiled(painter, image, item);
      break;
    case kDrawPlain:
      // Drawn unscaled from the top-left: a picture larger than the button is cropped at the right
      // and bottom, a smaller one leaves the rest uncovered.
      painter.drawPixmap(QPoint(0, 0), image, QRect(QPoint(0, 0), item.size()));
      break;
    case kDrawStretch:
      painter.drawPixmap(item, image);
      break;
  }
}

void CxSkinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect item = rect();
  const QColor face = QApplication::palette().color(QPalette::Button);
  QRect textRect = item.adjusted(margin_ + 2, textOffset_, -(margin_ + 2), 0);
  QColor textColor = normalText_;

  if (!isEnabled()) {
    const QPixmap& disabled = Face(kDisabledFace);
    if (disabled.isNull())
      painter.fillRect(item, face);
    else
      DrawImage(painter, disabled);
    if (border_) qDrawShadePanel(&painter, item, palette(), false, 1);
    if (useDisabledColor_) textColor = disabledText_;
  } else if (isDown() || checked_) {
    textColor = hoverText_;
    if (const QPixmap& pressed = Face(kPressedFace); !pressed.isNull()) {
      NotifyParent(this, kNotifyButtonHover);
      DrawImage(painter, pressed);
    } else {
      painter.fillRect(item, face);
    }
    if (border_) qDrawShadePanel(&painter, item, palette(), true, 1);
  } else {
    if (hover_ && !Face(kHoverFace).isNull()) {
      textColor = hoverText_;
      NotifyParent(this, kNotifyButtonHover);
      DrawImage(painter, Face(kHoverFace));
    } else {
      NotifyParent(this, kNotifyButtonNormal);
      const QPixmap& normal = Face(kNormalFace);
      if (normal.isNull())
        painter.fillRect(item, face);
      else
        DrawImage(painter, normal);
    }
    if (border_) qDrawShadePanel(&painter, item, palette(), false, 1);
    if (hasFocus() && margin_ > 0) {
      painter.setPen(QPen(textColor, 1, Qt::DotLine));
      painter.drawRect(item.adjusted(margin_, margin_, -margin_ - 1, -margin_ - 1));
    }
  }

  if (!text().isEmpty()) {
    painter.setPen(textColor);
    painter.setFont(font());
    const int align = textFormat_ == 0 ? (Qt::AlignCenter) : QtAlignmentFromFormat(textFormat_ | kDtSingleLine);
    painter.drawText(textRect, align, text());
  }
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* event) {
  // After a release no new enter event comes while the cursor stays inside, so movement brings the
  // hover look back.
  if (!pressed_ && !hover_) {
    hover_ = true;
    update();
  }
  QAbstractButton::mouseMoveEvent(event);  // keeps the pushed look exactly while over the button
}

void CxSkinButton::enterEvent(QEnterEvent* event) {
  if (!pressed_ && !hover_) {
    hover_ = true;
    update();
  }
  QAbstractButton::enterEvent(event);
}

void CxSkinButton::leaveEvent(QEvent* event) {
  NotifyParent(this, kNotifyButtonNormal);
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void CxSkinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    hover_ = false;
    pressed_ = true;
  }
  QAbstractButton::mousePressEvent(event);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the button, or one without a press that began here, leaves the check alone.
  if (event->button() == Qt::LeftButton && pressed_ && hitButton(event->position().toPoint())) {
    if (kind_ == kCheckBox)
      SetCheck(!checked_);
    else if (kind_ == kRadio)
      SetCheck(true);
  }
  pressed_ = false;
  QAbstractButton::mouseReleaseEvent(event);
  update();
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A fast second click is a click of its own.
  mousePressEvent(event);
}

void CxSkinButton::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is skipped, or holding Space would flip a check box over and over. The check
  // changes on the key press, while the base class emits clicked on the key release.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    if (kind_ == kCheckBox)
      SetCheck(!checked_);
    else if (kind_ == kRadio)
      SetCheck(true);
  }
  QAbstractButton::keyPressEvent(event);
}

void CxSkinButton::focusOutEvent(QFocusEvent* event) {
  // Losing focus drops the pending press, so a later release does not change the check.
  pressed_ = false;
  QAbstractButton::focusOutEvent(event);
}

}  // namespace vizo
