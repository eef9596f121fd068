#include "skin/SkinStatic.h"

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "platform/UiFonts.h"
#include "skin/DrawTextFormat.h"

#include <QMouseEvent>
#include <QPainter>

namespace vizo {

CSkinStatic::CSkinStatic(QWidget* parent, int id) : QWidget(parent) {
  SetControlId(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinStatic::SetText(const QString& text) {
  m_text = text;
  update();
}

void CSkinStatic::SetTransparent(bool on) {
  m_transparent = on;
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
  update();
}

void CSkinStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!m_transparent) {
    const int inset = m_frameWidth / 2;
    painter.fillRect(rect().adjusted(inset, inset, -inset, -inset), m_bkColor);
  }
  painter.setFont(m_font ? *m_font : CUiFonts::MakeFont("돋움", m_fontHeight, m_bold));
  painter.setPen(m_textColor);
  painter.drawText(rect(), QtAlignmentFromFormat(m_format), m_text);
}

void CSkinStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) NotifyParent(this, kNotifyStaticClicked);
  QWidget::mousePressEvent(event);
}

}  // namespace vizo
