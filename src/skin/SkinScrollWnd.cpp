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
      m_skin(skin),
      m_cell(std::max(1, static_cast<int>(skin.width() / 9))),
      m_leftSide(leftSide),
      m_view(view) {
  setObjectName(QStringLiteral("SkinScrollBarFrame"));
  const QRect place = view->geometry();
  const bool wasVisible = view->isVisibleTo(parent);
  m_limit = new QWidget(this);
  m_limit->setObjectName(QStringLiteral("LIMIT"));
  SetControlId(m_limit, kLimitId);
  // The view's border moves to nothing: the frame and its bars stand where the border was.
  view->setFrameShape(QFrame::NoFrame);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setParent(m_limit);
  view->show();
  if (vertical) m_vbar = MakeBar(kVerticalBarId, view->verticalScrollBar());
  if (horizontal) m_hbar = MakeBar(kHorizontalBarId, view->horizontalScrollBar());
  setGeometry(place);
  setVisible(wasVisible);
  LayOut();
}

CSkinScrollBar* CSkinScrollWnd::MakeBar(int id, QScrollBar* source) {
  auto* bar = new CSkinScrollBar(this, id, id == kVerticalBarId);
  bar->SetSkin(m_skin);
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
  info.max = from->maximum() + from->pageStep() - 1;
  info.pos = from->value();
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
  if (code != CSkinScrollBar::kThumbTrack) CopyInfo(target, bar);
}

void CSkinScrollWnd::LayOut() {
  const int c = m_cell;
  const bool v = m_vbar != nullptr, h = m_hbar != nullptr;
  QRect limit = rect();
  if (h) limit.setBottom(limit.bottom() - c);
  if (v) {
    if (m_leftSide)
      limit.setLeft(limit.left() + c);
    else
      limit.setRight(limit.right() - c);
  }
  m_limit->setGeometry(limit);
  m_view->setGeometry(0, 0, limit.width(), limit.height());
  if (v) m_vbar->setGeometry(m_leftSide ? 0 : width() - c, 0, c, limit.height());
  if (h) m_hbar->setGeometry(limit.left(), height() - c, limit.width(), c);
}

void CSkinScrollWnd::resizeEvent(QResizeEvent*) { LayOut(); }

void CSkinScrollWnd::paintEvent(QPaintEvent*) {
  if (!m_vbar || !m_hbar) return;
  // The corner between the two bars, from the skin's last column.
  QPainter p(this);
  const int c = m_cell;
  const QRect corner(m_leftSide ? 0 : width() - c, height() - c, c, c);
  p.drawPixmap(corner, m_skin, QRect(8 * c, (m_leftSide ? 1 : 0) * c, c, c));
}

}  // namespace vizo
