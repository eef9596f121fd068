/*
 * Keeps each row's kind, text and tooltip in one coded string and paints the rows itself. MakeItem
 * derives the tooltip once, while DrawItem splits the text again at each paint to find the icon
 * strip and the visible part. The item's user data, its selected state and whether the row is odd
 * or even choose the icon and the colours.
 */
#include "skin/IconListBox.h"

#include "platform/ControlId.h"

#include <QPainter>

namespace vizo {

CIconListBox::CIconListBox(QWidget* parent, int id) : QListWidget(parent) {
  SetControlId(this, id);
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setMouseTracking(true);
}

void CIconListBox::SetImageLists(const QPixmap& first, const QPixmap& second, const QPixmap& third) {
  lists_ = {first, second, third};
  viewport()->update();
}

int CIconListBox::AddItem(const QString& text, int data) {
  addItem(MakeItem(text, data));
  return count() - 1;
}

QListWidgetItem* CIconListBox::MakeItem(const QString& text, int data) {
  // Complete before it joins a list: every change of an item in a list is announced to the view,
  // which would lay the list out again for each of them.
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, data);
  item->setSizeHint(QSize(0, kItemHeight));
  item->setToolTip(SplitItemText(text).tooltip);
  return item;
}

// The text "1ab^c" gives strip 1, display "ab" and tooltip "c"; without the caret the tooltip of
// "1ab" is "1ab". Any first character other than 0 or 1, or an empty text, falls to strip 2.
CIconListBox::ItemText CIconListBox::SplitItemText(const QString& text) {
  ItemText out;
  const QChar kind = text.isEmpty() ? QChar() : text.front();
  out.list = kind == u'0' ? 0 : kind == u'1' ? 1 : 2;
  const QString rest = text.mid(1);
  const qsizetype caret = rest.indexOf(u'^');
  if (caret < 0) {
    out.display = rest;
    out.tooltip = text.left(80);  // the whole text, kind character included
  } else {
    out.display = rest.left(caret);
    out.tooltip = rest.mid(caret + 1).left(80);
  }
  return out;
}

// A strip holds the even and odd row icons side by side, for data 0, then data 1, then both again
// for selected rows. Row 3 with data 1, selected, gives 1 + 2 + 4 = 7, cut from x = 112. Data has
// to stay 0 or 1, as 2 would run into the selected icons.
int CIconListBox::IconIndex(int row, int data, bool selected) { return row % 2 + 2 * data + (selected ? 4 : 0); }

CIconListBox::RowLook CIconListBox::LookOf(int row, int data, bool selected) {
  if (selected) return {QColor(112, 112, 112), Qt::white};
  const QColor background = row % 2 ? QColor(51, 51, 51) : QColor(0, 0, 0);
  return {background, data == 1 ? QColor(Qt::white) : QColor(128, 128, 128)};
}

void CIconListBox::DrawItem(QPainter& painter, const QRect& rect, int row, bool selected) const {
  const QListWidgetItem* it = item(row);
  if (!it) return;
  const int data = it->data(Qt::UserRole).toInt();
  const ItemText text = SplitItemText(it->text());
  const RowLook look = LookOf(row, data, selected);
  painter.fillRect(rect, look.background);
  const QPixmap& strip = lists_[static_cast<std::size_t>(text.list)];
  if (!strip.isNull()) {
    const int index = IconIndex(row, data, selected);
    painter.drawPixmap(QPoint(rect.left() + offsetX_, rect.top() + offsetY_), strip,
                       QRect(index * kIconWidth, 0, kIconWidth, kItemHeight));
  }
  // The first strip alone decides the indent, so rows of every kind start their text in one
  // column.
  QRect textRect(rect.left() + (lists_[0].isNull() ? 0 : offsetX_ + kIconWidth), rect.top() + offsetY_ + 2, 0, 0);
  textRect.setRight(rect.right() - offsetX_);
  textRect.setBottom(rect.bottom());
  painter.setPen(look.text);
  painter.setFont(font());
  int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  if (tabStops_) flags |= Qt::TextExpandTabs;
  painter.drawText(textRect, flags, text.display);
}

void CIconListBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QRect view = viewport()->rect();
  painter.fillRect(view, Qt::black);
  // Only the rows in view: a card's list holds thousands of rows.
  const QModelIndex first = indexAt(QPoint(0, 0));
  for (int row = first.isValid() ? first.row() : 0; row < count(); ++row) {
    const QRect r = visualItemRect(item(row));
    // Rows run downwards, so none after this one can be in view.
    if (r.top() > view.bottom()) break;
    if (r.intersects(view)) DrawItem(painter, r, row, item(row)->isSelected());
  }
}

}  // namespace vizo
