#include "skin/MsgBoxDlg.h"

#include "skin/DrawTextFormat.h"
#include "skin/MsgBoxTexts.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

#include <QKeyEvent>

namespace vizo {

namespace {
constexpr int kWidth = 364, kHeight = 150, kCompactHeight = 121;
const QColor kAmberText(255, 204, 0);
const QColor kGreyText(153, 153, 153);
const QColor kTextBack(25, 25, 25);
const QColor kHoverText(236, 88, 0);
}  // namespace

CMsgBoxDlg::CMsgBoxDlg(QWidget* owner, const SkinContext& context)
    : CWndBase(owner, Kind::TopLevel), m_context(context) {
  setWindowTitle(QString::fromLatin1(kCaption));
  SetClientIsCaption(true);
  setFixedSize(kWidth, kHeight);

  m_iconButton = new CxSkinButton(this, kIdIcon);
  m_iconButton->setGeometry(12, 38, 56, 46);
  m_iconButton->setEnabled(false);

  m_static1 = new CSkinStatic(this, 0);
  m_static2 = new CSkinStatic(this, 0);
  for (CSkinStatic* s : {m_static1, m_static2}) {
    s->SetBkColor(kTextBack);
    // The two text boxes overlap by design; drawn without their own fill over the picture's
    // matching panel, neither cuts the other's letters.
    s->SetTransparent(true);
    s->hide();
  }
  m_static1->SetTextColor(kAmberText);
  m_static2->SetTextColor(kGreyText);

  const struct {
    int id;
    QPoint at;
    CxSkinButton** slot;
  } buttons[] = {{kIdYes, {92, 118}, &m_yes}, {kIdNo, {212, 118}, &m_no}, {kIdOk, {152, 118}, &m_ok}};
  for (const auto& b : buttons) {
    auto* button = new CxSkinButton(this, b.id);
    button->SetSkin(2231, 2232, 2233, 2231);
    button->setGeometry(QRect(b.at, QSize(60, 22)));
    button->SetTextColors(kGreyText, kHoverText);
    // Keys go to the box itself, which decides which of them count.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    *b.slot = button;
  }
}

CxSkinButton* CMsgBoxDlg::Button(int id) const {
  switch (id) {
    case kIdYes:
      return m_yes;
    case kIdNo:
      return m_no;
    case kIdOk:
      return m_ok;
    case kIdIcon:
      return m_iconButton;
    default:
      return nullptr;
  }
}

bool CMsgBoxDlg::Prepare() {
  setWindowTitle(QString::fromLatin1(kCaption));
  if (m_type == kTypeNone) return false;
  EnableOwner(false);
  SetBackground(LoadSkinBitmap(m_compact ? 2276 : 2008));
  setFixedSize(kWidth, m_compact ? kCompactHeight : kHeight);
  SetLogo(m_context.smallLogo, QPoint(5, 5));
  m_static1->SetFont(m_context.Font(FontRole::Normal));
  m_static2->SetFont(m_context.Font(FontRole::Bold));
  for (CxSkinButton* b : {m_yes, m_no, m_ok}) b->setFont(m_context.Font(FontRole::Normal));
  m_iconButton->setText(QString());
  LayOut();
  return true;
}

int CMsgBoxDlg::IconId() const {
  const int key = m_icon >= 0 ? m_icon : m_type;
  if (key == kTypeYesNo) return 2230;
  if (key == kTypeWarning) return 2229;
  return 2227;
}

void CMsgBoxDlg::LayOut() {
  m_iconButton->SetSkin(0, 0, 0, IconId());
  m_iconButton->setGeometry(12, 38, 56, 46);

  m_static1->SetFormat((m_centreText1 ? kDtCenter : 0) | kDtVCenter | kDtSingleLine);
  m_static1->SetText(m_text1);
  m_static1->setGeometry(m_text2.isEmpty() ? QRect(76, 55, 268, 40) : QRect(76, 50, 268, 40));
  m_static1->setVisible(!m_text1.isEmpty());
  m_static2->SetFormat(kDtCenter | kDtVCenter | kDtSingleLine);
  m_static2->SetText(m_text2);
  m_static2->setGeometry(76, 71, 268, 40);
  m_static2->setVisible(!m_text2.isEmpty());

  const int lang = m_context.languageIndex;
  m_ok->setText(MsgBoxCaption(MsgBoxButton::Ok, lang));
  m_ok->setVisible(!m_compact && (m_type == kTypeInformation || m_type == kTypeWarning));
  const bool twoButtons = m_type == kTypeOkCancel || m_type == kTypeYesNo;
  m_yes->setText(!m_caption1.isEmpty()
                     ? m_caption1
                     : MsgBoxCaption(m_type == kTypeYesNo ? MsgBoxButton::Yes : MsgBoxButton::Ok, lang));
  m_yes->setVisible(!m_caption1.isEmpty() || twoButtons);
  m_no->setText(!m_caption2.isEmpty()
                    ? m_caption2
                    : MsgBoxCaption(m_type == kTypeYesNo ? MsgBoxButton::No : MsgBoxButton::Cancel, lang));
  m_no->setVisible(!m_caption2.isEmpty() || twoButtons);
}

void CMsgBoxDlg::Place() {
  if (!m_position.isNull()) {
    move(m_position.topLeft());
    return;
  }
  // Centred over the owner's nominal 1024 x 600, also for the shorter compact box.
  const QPoint ownerPos = Owner() ? Owner()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  move(ownerPos + QPoint(512 - kWidth / 2, 300 - kHeight / 2));
}

int CMsgBoxDlg::DoModal() {
  if (!Prepare()) return kResultOther;  // nothing to show: the box closes as soon as it opens
  return exec();
}

void CMsgBoxDlg::ShowModeless() {
  if (!Prepare()) return;
  setModal(true);
  show();
}

void CMsgBoxDlg::showEvent(QShowEvent* event) {
  EnableOwner(false);
  Place();
  CWndBase::showEvent(event);
}

bool CMsgBoxDlg::CloseFromOutside() {
  auto* box = qobject_cast<QDialog*>(FindTopLevelWindow(QString::fromLatin1(kCaption)));
  if (!box) return false;
  box->reject();  // hides the box and ends it like a close request
  return true;
}

void CMsgBoxDlg::OnCommand(int id) {
  if (id == kIdYes)
    done(kResultFirst);
  else if (id == kIdNo || id == kIdOk)
    reject();
}

void CMsgBoxDlg::reject() { done(kResultOther); }

void CMsgBoxDlg::done(int result) {
  CWndBase::done(result);
  if (m_enableOwnerAtClose) EnableOwner(true);
}

void CMsgBoxDlg::keyPressEvent(QKeyEvent* event) {
  if (m_compact) return;  // every key is swallowed
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter) {
    // Enter must not pick a button by accident, except in a warning, where it means OK.
    if (m_type == kTypeWarning && m_ok->isVisible()) reject();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  CWndBase::keyPressEvent(event);
}

}  // namespace vizo
