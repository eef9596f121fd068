#include "skin/SkinStatic.h"

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "platform/FittedFont.h"
#include "platform/UiFonts.h"
#include "skin/DrawTextFormat.h"

#include <QMouseEvent>
#include <QPainter>

namespace vizo {

CSkinStatic* CSkinStatic::MakeDialogTitle(QWidget* parent, const QFont& font) {
  auto* title = new CSkinStatic(parent, 0);
  title->setGeometry(QRect(100, 2, 232, 20));
  title->SetFormat(kDtRight | kDtVCenter | kDtSingleLine);
  title->SetFont(font);
  title->SetTextColor(QColor(153, 153, 153));
  title->SetBkColor(QColor(47, 47, 47));
  title->SetTransparent(true);  // over the title bar's shading
  return title;
}

CSkinStatic::CSkinStatic(QWidget* parent, int id) : QWidget(parent) {
  SetControlId(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSkinStatic::SetText(const QString& text) {
  text_ = text;
  update();
}

void CSkinStatic::SetTransparent(bool on) {
  transparent_ = on;
  // An opaque widget gets no background from Qt, so the flag has to go before the parent can show
  // through.
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
  update();
}

void CSkinStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) {
    const int inset = frameWidth_ / 2;
    painter.fillRect(rect().adjusted(inset, inset, -inset, -inset), bkColor_);
  }
  painter.setFont(ShownFont());
  painter.setPen(textColor_);
  painter.drawText(rect(), QtAlignmentFromFormat(format_), text_);
}

QFont CSkinStatic::ShownFont() const {
  // A font given by SetFont replaces fontHeight_ and bold_ together.
  const QFont font = font_ ? *font_ : CUiFonts::MakeFont("돋움", fontHeight_, bold_);
  return FittedFont(font, text_, rect(), QtAlignmentFromFormat(format_));
}

void CSkinStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) NotifyParent(this, kNotifyStaticClicked);
  QWidget::mousePressEvent(event);
}

}  // namespace vizo
