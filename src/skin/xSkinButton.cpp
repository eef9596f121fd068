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

CxSkinButton::CxSkinButton(QWidget* parent, int id, Kind kind)
    : QAbstractButton(parent),
      m_kind(kind),
      m_normalText(QApplication::palette().color(QPalette::ButtonText)),
      m_hoverText(m_normalText),
      m_disabledText(QApplication::palette().color(QPalette::Disabled, QPalette::Text)) {
  SetControlId(this, id);
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  connect(this, &QAbstractButton::clicked, this, [this] { SendCommand(this); });
}

CxSkinButton::Kind CxSkinButton::KindFromStyle(unsigned style) {
  if ((style & 0x3u) == 0x3u) return kCheckBox;
  if ((style & 0x9u) == 0x9u) return kRadio;
  return kPush;
}

int CxSkinButton::Id() const { return ControlId(this); }

void CxSkinButton::SetSkin(int normal, int pressed, int hover, int disabled, int mask) {
  m_normal = normal ? LoadSkinBitmap(normal) : QPixmap();
  m_pressedImg = pressed ? LoadSkinBitmap(pressed) : QPixmap();
  m_hoverImg = hover ? LoadSkinBitmap(hover) : QPixmap();
  m_disabled = disabled ? LoadSkinBitmap(disabled) : m_normal;
  m_drawMode = kDrawPlain;
  m_border = false;
  m_margin = 0;
  m_hasMask = false;
  clearMask();
  if (mask) {
    const QImage maskImage = LoadSkinImage(mask);
    if (!maskImage.isNull()) {
      for (QPixmap* p : {&m_normal, &m_pressedImg, &m_hoverImg, &m_disabled}) {
        if (!p->isNull()) *p = ApplyMask(*p, maskImage);
      }
      resize(maskImage.size());
      setMask(RegionFromMask(maskImage));
      m_hasMask = true;
    }
  }
  update();
}

void CxSkinButton::SetImages(int normal, int pressed, int hover, int disabled, const QRect& rect) {
  setText(QString());
  SetSkin(normal, pressed, hover, disabled);
  setGeometry(rect);
}

void CxSkinButton::SetCheck(bool check) {
  const bool newState = m_kind != kPush && check;
  m_checked = newState;
  if (m_kind == kRadio && newState) UncheckOthersInGroup();
  update();
}

void CxSkinButton::UncheckOthersInGroup() {
  if (!parentWidget()) return;
  const auto siblings = parentWidget()->findChildren<CxSkinButton*>(Qt::FindDirectChildrenOnly);
  for (CxSkinButton* other : siblings) {
    if (other == this || other->m_kind != kRadio || other->m_group != m_group) continue;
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
  if (!m_checked) return;
  m_checked = false;
  update();
}

bool CxSkinButton::hitButton(const QPoint& pos) const {
  return m_hasMask ? mask().contains(pos) : rect().contains(pos);
}

void CxSkinButton::DrawImage(QPainter& painter, const QPixmap& image) {
  const QRect item = rect();
  switch (m_drawMode) {
    case kDrawTile:
      DrawTiled(painter, image, item);
      break;
    case kDrawPlain:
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
  QRect textRect = item.adjusted(m_margin + 2, m_textOffset, -(m_margin + 2), 0);
  QColor textColor = m_normalText;

  if (!isEnabled()) {
    if (m_disabled.isNull())
      painter.fillRect(item, face);
    else
      DrawImage(painter, m_disabled);
    if (m_border) qDrawShadePanel(&painter, item, palette(), false, 1);
    if (m_useDisabledColor) textColor = m_disabledText;
  } else if (isDown() || m_checked) {
    textColor = m_hoverText;
    if (!m_pressedImg.isNull()) {
      NotifyParent(this, kNotifyButtonHover);
      DrawImage(painter, m_pressedImg);
    } else {
      painter.fillRect(item, face);
    }
    if (m_border) qDrawShadePanel(&painter, item, palette(), true, 1);
  } else {
    if (m_hover && !m_hoverImg.isNull()) {
      textColor = m_hoverText;
      NotifyParent(this, kNotifyButtonHover);
      DrawImage(painter, m_hoverImg);
    } else {
      NotifyParent(this, kNotifyButtonNormal);
      if (m_normal.isNull())
        painter.fillRect(item, face);
      else
        DrawImage(painter, m_normal);
    }
    if (m_border) qDrawShadePanel(&painter, item, palette(), false, 1);
    if (hasFocus() && m_margin > 0) {
      painter.setPen(QPen(textColor, 1, Qt::DotLine));
      painter.drawRect(item.adjusted(m_margin, m_margin, -m_margin - 1, -m_margin - 1));
    }
  }

  if (!text().isEmpty()) {
    painter.setPen(textColor);
    painter.setFont(font());
    const int align = m_textFormat == 0 ? (Qt::AlignCenter) : QtAlignmentFromFormat(m_textFormat | kDtSingleLine);
    painter.drawText(textRect, align, text());
  }
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed && !m_hover) {
    m_hover = true;
    update();
  }
  QAbstractButton::mouseMoveEvent(event);  // keeps the pushed look exactly while over the button
}

void CxSkinButton::enterEvent(QEnterEvent* event) {
  if (!m_pressed && !m_hover) {
    m_hover = true;
    update();
  }
  QAbstractButton::enterEvent(event);
}

void CxSkinButton::leaveEvent(QEvent* event) {
  NotifyParent(this, kNotifyButtonNormal);
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void CxSkinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_hover = false;
    m_pressed = true;
  }
  QAbstractButton::mousePressEvent(event);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_pressed && hitButton(event->position().toPoint())) {
    if (m_kind == kCheckBox)
      SetCheck(!m_checked);
    else if (m_kind == kRadio)
      SetCheck(true);
  }
  m_pressed = false;
  QAbstractButton::mouseReleaseEvent(event);
  update();
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A fast second click is a click of its own.
  mousePressEvent(event);
}

void CxSkinButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    if (m_kind == kCheckBox)
      SetCheck(!m_checked);
    else if (m_kind == kRadio)
      SetCheck(true);
  }
  QAbstractButton::keyPressEvent(event);
}

void CxSkinButton::focusOutEvent(QFocusEvent* event) {
  m_pressed = false;
  QAbstractButton::focusOutEvent(event);
}

}  // namespace vizo
