#include "skin/SkinEdit.h"

#include "platform/ControlId.h"
#include "platform/ControlNotify.h"
#include "platform/UiFonts.h"

#include <QEvent>
#include <QPainter>
#include <QTextEdit>

namespace vizo {

CSkinEdit::CSkinEdit(QWidget* parent, int id, int fontHeight, bool bold, Align align)
    : QWidget(parent), m_edit(new QTextEdit(this)), m_align(align) {
  SetControlId(this, id);
  SetControlId(m_edit, kInnerEditId);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_edit->setAcceptRichText(false);
  m_edit->setFrameShape(QFrame::NoFrame);
  m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edit->installEventFilter(this);
  SetFontHeight(fontHeight, bold);
  SetAlignment(align);
  ApplyColours();
  connect(m_edit, &QTextEdit::textChanged, this, &CSkinEdit::OnTextChanged);
}

void CSkinEdit::SetText(const QString& text) {
  m_edit->setPlainText(text);
  SetAlignment(m_align);
}

QString CSkinEdit::Text() const { return m_edit->toPlainText(); }

void CSkinEdit::SetAlignment(Align align) {
  m_align = align;
  const Qt::Alignment a = align == kCentre ? Qt::AlignHCenter : align == kRight ? Qt::AlignRight : Qt::AlignLeft;
  const QSignalBlocker block(m_edit);
  const QTextCursor keep = m_edit->textCursor();
  m_edit->selectAll();
  m_edit->setAlignment(a);
  m_edit->setTextCursor(keep);
  m_edit->setAlignment(a);
}

void CSkinEdit::SetReadOnly(bool on) { m_edit->setReadOnly(on); }

void CSkinEdit::SetTextColor(QColor color) {
  m_textColor = color;
  ApplyColours();
}

void CSkinEdit::SetBkColor(QColor color) {
  m_bkColor = color;
  ApplyColours();
  update();
}

void CSkinEdit::EnableBorder() {
  m_borderWidth = 1;
  LayOut();
  update();
}

void CSkinEdit::SetFontHeight(int height, bool bold) { m_edit->setFont(CUiFonts::MakeFont("Arial", height, bold)); }

void CSkinEdit::ApplyColours() {
  QPalette pal = m_edit->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, m_bkColor);
    pal.setColor(group, QPalette::Text, m_textColor);
  }
  m_edit->setPalette(pal);
}

void CSkinEdit::OnTextChanged() {
  if (m_trimming) return;
  if (m_limit > 0 && m_edit->toPlainText().size() > m_limit) {
    m_trimming = true;
    m_edit->undo();  // refuse the edit that went over the limit
    if (m_edit->toPlainText().size() > m_limit) m_edit->setPlainText(m_edit->toPlainText().left(m_limit));
    m_trimming = false;
    NotifyParent(this, kNotifyEditMaxText);
    return;
  }
  NotifyParent(this, kNotifyEditChange);
}

bool CSkinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit) {
    if (event->type() == QEvent::FocusIn)
      NotifyParent(this, kNotifyEditSetFocus);
    else if (event->type() == QEvent::FocusOut)
      NotifyParent(this, kNotifyEditKillFocus);
  }
  return QWidget::eventFilter(watched, event);
}

void CSkinEdit::LayOut() {
  if (width() <= 9 || height() <= 9) return;
  const int b = m_borderWidth;
  m_edit->setGeometry(b + 1, b + 2, width() - 2 * b - 2, height() - 2 * b - 2);
}

void CSkinEdit::resizeEvent(QResizeEvent*) { LayOut(); }

void CSkinEdit::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), m_bkColor);
  QRect r = rect();
  for (int i = 0; i < m_borderWidth; ++i) {
    p.setPen(m_borderTopLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(m_borderBottomRight);
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
  }
}

}  // namespace vizo
