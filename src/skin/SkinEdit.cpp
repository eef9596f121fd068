/*
 * Wraps a plain-text editor in a painted frame and passes its focus and text events on to the
 * parent window. Typed text and SetText both end in OnTextChanged, which either reports the change
 * or, above the limit, takes it back and reports that instead. Colours are kept here and reach the
 * editor through its palette, while the inset around the editor follows the border width.
 */
#include "skin/SkinEdit.h"

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "platform/UiFonts.h"

#include <QEvent>
#include <QPainter>
#include <QTextEdit>

namespace vizo {

CSkinEdit::CSkinEdit(QWidget* parent, int id, int fontHeight, bool bold, Align align)
    : QWidget(parent), edit_(new QTextEdit(this)), align_(align) {
  SetControlId(this, id);
  SetControlId(edit_, kInnerEditId);
  setAttribute(Qt::WA_OpaquePaintEvent);
  edit_->setAcceptRichText(false);
  edit_->setFrameShape(QFrame::NoFrame);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->installEventFilter(this);
  SetFontHeight(fontHeight, bold);
  SetAlignment(align);
  ApplyColours();
  connect(edit_, &QTextEdit::textChanged, this, &CSkinEdit::OnTextChanged);
}

void CSkinEdit::SetText(const QString& text) {
  edit_->setPlainText(text);
  SetAlignment(align_);
}

QString CSkinEdit::Text() const { return edit_->toPlainText(); }

void CSkinEdit::SetAlignment(Align align) {
  align_ = align;
  const Qt::Alignment a = align == kCentre ? Qt::AlignHCenter : align == kRight ? Qt::AlignRight : Qt::AlignLeft;
  // Changing the alignment can raise textChanged although the text is the same; the blocker keeps
  // that from the parent.
  const QSignalBlocker block(edit_);
  const QTextCursor keep = edit_->textCursor();
  // setAlignment works on the paragraphs in the selection, so all are selected first and the
  // user's cursor is put back afterwards.
  edit_->selectAll();
  edit_->setAlignment(a);
  edit_->setTextCursor(keep);
  edit_->setAlignment(a);
}

void CSkinEdit::SetReadOnly(bool on) { edit_->setReadOnly(on); }

void CSkinEdit::SetTextColor(QColor color) {
  textColor_ = color;
  ApplyColours();
}

void CSkinEdit::SetBkColor(QColor color) {
  bkColor_ = color;
  ApplyColours();
  update();
}

void CSkinEdit::EnableBorder() {
  borderWidth_ = 1;
  LayOut();
  update();
}

void CSkinEdit::SetFontHeight(int height, bool bold) { edit_->setFont(CUiFonts::MakeFont("Arial", height, bold)); }

void CSkinEdit::ApplyColours() {
  QPalette pal = edit_->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, bkColor_);
    pal.setColor(group, QPalette::Text, textColor_);
  }
  edit_->setPalette(pal);
}

void CSkinEdit::OnTextChanged() {
  // The undo and the cut below change the text and would come back in here.
  if (trimming_) return;
  if (limit_ > 0 && edit_->toPlainText().size() > limit_) {
    trimming_ = true;
    edit_->undo();  // refuse the edit that went over the limit
    // setPlainText clears the undo history, so a long text from SetText is still over the limit
    // after the undo and is cut to its first limit_ characters.
    if (edit_->toPlainText().size() > limit_) edit_->setPlainText(edit_->toPlainText().left(limit_));
    trimming_ = false;
    NotifyParent(this, kNotifyEditMaxText);
    return;
  }
  NotifyParent(this, kNotifyEditChange);
}

bool CSkinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::FocusIn)
      NotifyParent(this, kNotifyEditSetFocus);
    else if (event->type() == QEvent::FocusOut)
      NotifyParent(this, kNotifyEditKillFocus);
  }
  return QWidget::eventFilter(watched, event);
}

void CSkinEdit::LayOut() {
  if (width() <= 9 || height() <= 9) return;
  const int b = borderWidth_;
  // At 188 by 22 with a border of 1 the editor gets x 2, y 3 and 184 by 18.
  edit_->setGeometry(b + 1, b + 2, width() - 2 * b - 2, height() - 2 * b - 2);
}

void CSkinEdit::resizeEvent(QResizeEvent*) { LayOut(); }

void CSkinEdit::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), bkColor_);
  QRect r = rect();
  for (int i = 0; i < borderWidth_; ++i) {
    p.setPen(borderTopLeft_);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the top right and bottom left corners take this colour.
    p.setPen(borderBottomRight_);
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
  }
}

}  // namespace vizo
