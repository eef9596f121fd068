/*
 * Shows a column of skinned buttons and records which one was clicked. The constructor lays out
 * the rows, opening places the window against its owner, and a button's command id is turned into
 * a row index before the dialog is accepted. Without a click the index stays -1, which is how
 * callers tell a dismissal from a choice.
 */
#include "devicecfg/PickerListDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/FittedFont.h"
#include "skin/DrawTextFormat.h"
#include "skin/SkinImages.h"
#include "skin/xSkinButton.h"

namespace vizo {

namespace {
const QColor kCurrentText(254, 198, 3);
const QColor kOtherText(153, 153, 153);
}  // namespace

CPickerListDlg::CPickerListDlg(QWidget* owner, const SkinContext& context, const std::vector<Row>& rows, QSize size,
                               Placement placement)
    : CWndBase(owner, Kind::Owned), placement_(placement) {
  const QPixmap background = LoadSkinBitmap(kBackground);
  setFixedSize(size.isEmpty() ? background.size() : size);
  SetBackground(background);
  const QFont font = context.Font(FontRole::Normal);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* button = new CxSkinButton(this, rows[i].id);
    button->SetSkin(2535, 2536, 2537, 2534);
    button->setGeometry(kRowX, kRowY + kRowHeight * static_cast<int>(i), kRowWidth, kRowHeight);
    button->setFont(FittedFont(font, rows[i].caption, kRowWidth - 4));
    button->setText(rows[i].caption);
    button->SetTextColors(rows[i].current ? kCurrentText : kOtherText, Qt::white);
    button->SetTextFormat(kDtVCenter | kDtSingleLine);
    // Keeps keyboard focus off the rows, so key presses go to this window's own handler.
    button->setFocusPolicy(Qt::NoFocus);
    buttons_.push_back(button);
  }
}

void CPickerListDlg::OnCommand(int id) {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->Id() == id) {
      // Stored before accept(), so the choice is in place when the dialog ends; an id that belongs
      // to no row leaves the list open.
      chosen_ = static_cast<int>(i);
      accept();
      return;
    }
  }
}

void CPickerListDlg::showEvent(QShowEvent* event) {
  if (QWidget* owner = Owner()) {
    const QRect parent = owner->frameGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: with an owner spanning 0 to 999 and
    // an inset of 100, the list's last column is 899.
    move(parent.right() + 1 - placement_.rightInset - width(),
         parent.center().y() - height() / placement_.aboveMiddleDivisor);
  }
  CWndBase::showEvent(event);
}

void CPickerListDlg::paintEvent(QPaintEvent* event) {
  CWndBase::paintEvent(event);
  // The picture is taller than a short list: close the frame along the window's own edge.
  QPainter painter(this);
  painter.setPen(QColor(0, 0, 0));
  // A one-pixel pen draws the right and bottom lines one pixel past the rectangle, so it is shrunk
  // to keep them inside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CPickerListDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // swallowed
  CWndBase::keyPressEvent(event);
}

}  // namespace vizo
