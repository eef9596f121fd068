/*
 * Wraps a scrolling view in a frame and shows skinned bars in place of its own. The view's hidden
 * scroll bars keep the real state: user input goes from a skinned bar through OnScroll to the
 * hidden bar, whose change signals run CopyInfo to bring range and position back. limit_ holds the
 * view, and LayOut divides the frame between it, the bars and the corner that paintEvent fills.
 */
#include "skin/SkinScrollWnd.h"

#include "platform/ControlId.h"
#include "skin/SkinScrollBar.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>

namespace vizo {

CSkinScrollWnd* CSkinScrollWnd::Attach(const QPixmap& skin, QAbstractScrollArea* view, bool vertical, bool horizontal,
                                       bool leftSide) {
  return new CSkinScrollWnd(view->parentWidget(), skin, view, vertical, horizontal, leftSide);
}

CSkinScrollWnd::CSkinScrollWnd(QWidget* parent, const QPixmap& skin, QAbstractScrollArea* view, bool vertical,
                               bool horizontal, bool leftSide)
    : QWidget(parent),
      skin_(skin),
      cell_(std::max(1, static_cast<int>(skin.width() / 9))),
      leftSide_(leftSide),
      view_(view) {
  setObjectName(QStringLiteral("SkinScrollBarFrame"));
  // Place and visibility are read before setParent, which hides the view and takes it out of its
  // old parent.
  const QRect place = view->geometry();
  const bool wasVisible = view->isVisibleTo(parent);
  limit_ = new QWidget(this);
  limit_->setObjectName(QStringLiteral("LIMIT"));
  SetControlId(limit_, kLimitId);
  // The view's border moves to nothing: the frame and its bars stand where the border was.
  view->setFrameShape(QFrame::NoFrame);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setParent(limit_);
  view->show();
  if (vertical) vbar_ = MakeBar(kVerticalBarId, view->verticalScrollBar());
  if (horizontal) hbar_ = MakeBar(kHorizontalBarId, view->horizontalScrollBar());
  setGeometry(place);
  setVisible(wasVisible);
  // A hidden widget gets its resize event only when it is shown, so the first layout is done here.
  LayOut();
}

CSkinScrollBar* CSkinScrollWnd::MakeBar(int id, QScrollBar* source) {
  auto* bar = new CSkinScrollBar(this, id, id == kVerticalBarId);
  bar->SetSkin(skin_);
  connect(source, &QScrollBar::rangeChanged, this, [this, source, bar] { CopyInfo(source, bar); });
  connect(source, &QScrollBar::valueChanged, this, [this, source, bar] { CopyInfo(source, bar); });
  connect(bar, &CSkinScrollBar::ScrollRequested, this,
          [this, source, bar](int code, int track) { OnScroll(bar, source, code, track); });
  CopyInfo(source, bar);
  return bar;
}

void CSkinScrollWnd::CopyInfo(QScrollBar* from, CSkinScrollBar* to) {
  // Qt's maximum is the last first-visible position; the skinned bar counts to the last item.
  SkinScrollInfo info;
  info.min = from->minimum();
  info.page = from->pageStep();
  // A Qt maximum of 80 with a page of 20 becomes 99; the bar's own span, 99 - 0 - 20 + 1, is then
  // 80 again.
  info.max = from->maximum() + from->pageStep() - 1;
  info.pos = from->value();
  // trackPos belongs to the bar; carrying it over keeps it from making the two infos look
  // different below.
  info.trackPos = to->GetScrollInfo().trackPos;
  if (!(info == to->GetScrollInfo())) to->SetScrollInfo(info);
  // Drawn but inactive while everything fits.
  to->setEnabled(from->maximum() > from->minimum() && info.max >= info.page);
}

void CSkinScrollWnd::OnScroll(CSkinScrollBar* bar, QScrollBar* target, int code, int trackPos) {
  switch (code) {
    case CSkinScrollBar::kLineUp:
      target->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case CSkinScrollBar::kLineDown:
      target->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case CSkinScrollBar::kPageUp:
      target->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case CSkinScrollBar::kPageDown:
      target->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case CSkinScrollBar::kThumbTrack:
    case CSkinScrollBar::kThumbPosition:
      target->setValue(trackPos);
      break;
    default:
      break;
  }
  // Setting a value the hidden bar already has emits no signal, so the state is copied here as
  // well. Tracking steps skip this and rely on the signal.
  if (code != CSkinScrollBar::kThumbTrack) CopyInfo(target, bar);
}

void CSkinScrollWnd::LayOut() {
  // In a 200 x 300 frame with both bars, 13-pixel cells and the vertical bar on the right, the
  // limit is 187 x 287, the vertical bar starts at x 187 and the horizontal one at y 287.
  const int c = cell_;
  const bool v = vbar_ != nullptr, h = hbar_ != nullptr;
  QRect limit = rect();
  if (h) limit.setBottom(limit.bottom() - c);
  if (v) {
    if (leftSide_)
      limit.setLeft(limit.left() + c);
    else
      limit.setRight(limit.right() - c);
  }
  limit_->setGeometry(limit);
  view_->setGeometry(0, 0, limit.width(), limit.height());
  if (v) vbar_->setGeometry(leftSide_ ? 0 : width() - c, 0, c, limit.height());
  if (h) hbar_->setGeometry(limit.left(), height() - c, limit.width(), c);
}

void CSkinScrollWnd::resizeEvent(QResizeEvent*) { LayOut(); }

void CSkinScrollWnd::paintEvent(QPaintEvent*) {
  if (!vbar_ || !hbar_) return;
  // The corner between the two bars, from the skin's last column.
  QPainter p(this);
  const int c = cell_;
  const QRect corner(leftSide_ ? 0 : width() - c, height() - c, c, c);
  p.drawPixmap(corner, skin_, QRect(8 * c, (leftSide_ ? 1 : 0) * c, c, c));
}

}  // namespace vizo
