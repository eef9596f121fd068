#include "skin/MsgBoxDlg.h"

#include "skin/DrawTextFormat.h"
#include "skin/MsgBoxTexts.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

#include <QFontMetrics>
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
    : CWndBase(owner, Kind::TopLevel), context_(context) {
  setWindowTitle(QString::fromLatin1(kCaption));
  SetClientIsCaption(true);
  setFixedSize(kWidth, kHeight);

  iconButton_ = new CxSkinButton(this, kIdIcon);
  iconButton_->setGeometry(12, 38, 56, 46);
  iconButton_->setEnabled(false);

  static1_ = new CSkinStatic(this, 0);
  static2_ = new CSkinStatic(this, 0);
  for (CSkinStatic* s : {static1_, static2_}) {
    s->SetBkColor(kTextBack);
    // The two text boxes overlap by design; drawn without their own fill over the picture's
    // matching panel, neither cuts the other's letters.
    s->SetTransparent(true);
    s->hide();
  }
  static1_->SetTextColor(kAmberText);
  static2_->SetTextColor(kGreyText);

  const struct {
    int id;
    QPoint at;
    CxSkinButton** slot;
  } buttons[] = {{kIdYes, {92, 118}, &yes_}, {kIdNo, {212, 118}, &no_}, {kIdOk, {152, 118}, &ok_}};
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
      return yes_;
    case kIdNo:
      return no_;
    case kIdOk:
      return ok_;
    case kIdIcon:
      return iconButton_;
    default:
      return nullptr;
  }
}

bool CMsgBoxDlg::Prepare() {
  setWindowTitle(QString::fromLatin1(kCaption));
  if (type_ == kTypeNone) return false;
  EnableOwner(false);
  SetBackground(LoadSkinBitmap(compact_ ? 2276 : 2008));
  setFixedSize(kWidth, compact_ ? kCompactHeight : kHeight);
  SetLogo(context_.smallLogo, QPoint(5, 5));
  static1_->SetFont(context_.Font(FontRole::Normal));
  static2_->SetFont(context_.Font(kText2Font));
  for (CxSkinButton* b : {yes_, no_, ok_}) b->setFont(context_.Font(FontRole::Normal));
  iconButton_->setText(QString());
  LayOut();
  return true;
}

bool CMsgBoxDlg::Text2Wraps() const {
  return QFontMetrics(context_.Font(kText2Font)).horizontalAdvance(text2_) > kTextWidth;
}

int CMsgBoxDlg::IconId() const {
  const int key = icon_ >= 0 ? icon_ : type_;
  if (key == kTypeYesNo) return 2230;
  if (key == kTypeWarning) return 2229;
  return 2227;
}

void CMsgBoxDlg::LayOut() {
  iconButton_->SetSkin(0, 0, 0, IconId());
  iconButton_->setGeometry(12, 38, 56, 46);

  // Alone, the first text may take two lines (a question with its moment in front); above a
  // second text it keeps to one. A second text too long for one line (a reason, a remedy)
  // wraps over the panel's lower part, and the first moves up to the panel's top to make room.
  const bool text2Wraps = Text2Wraps();
  static1_->SetFormat((centreText1_ ? kDtCenter : 0) | kDtVCenter | (text2_.isEmpty() ? 0 : kDtSingleLine));
  static1_->SetText(text1_);
  static1_->setGeometry(text2_.isEmpty() ? QRect(76, 55, kTextWidth, 40)
                        : text2Wraps     ? QRect(76, 30, kTextWidth, 20)
                                         : QRect(76, 50, kTextWidth, 40));
  static1_->setVisible(!text1_.isEmpty());
  static2_->SetFormat(kDtCenter | kDtVCenter | (text2Wraps ? 0 : kDtSingleLine));
  static2_->SetText(text2_);
  static2_->setGeometry(text2Wraps ? QRect(76, 50, kTextWidth, 64) : QRect(76, 71, kTextWidth, 40));
  static2_->setVisible(!text2_.isEmpty());

  const int lang = context_.languageIndex;
  ok_->setText(MsgBoxCaption(MsgBoxButton::Ok, lang));
  ok_->setVisible(!compact_ && (type_ == kTypeInformation || type_ == kTypeWarning));
  const bool twoButtons = type_ == kTypeOkCancel || type_ == kTypeYesNo;
  yes_->setText(!caption1_.isEmpty() ? caption1_
                                     : MsgBoxCaption(type_ == kTypeYesNo ? MsgBoxButton::Yes : MsgBoxButton::Ok, lang));
  yes_->setVisible(!caption1_.isEmpty() || twoButtons);
  no_->setText(!caption2_.isEmpty()
                   ? caption2_
                   : MsgBoxCaption(type_ == kTypeYesNo ? MsgBoxButton::No : MsgBoxButton::Cancel, lang));
  no_->setVisible(!caption2_.isEmpty() || twoButtons);
}

void CMsgBoxDlg::Place() {
  if (!position_.isNull()) {
    move(position_.topLeft());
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
  if (!isVisible()) return false;
  reject();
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
  if (enableOwnerAtClose_) EnableOwner(true);
}

void CMsgBoxDlg::keyPressEvent(QKeyEvent* event) {
  if (compact_) return;  // every key is swallowed
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter) {
    // Enter must not pick a button by accident, except in a warning, where it means OK.
    if (type_ == kTypeWarning && ok_->isVisible()) reject();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  CWndBase::keyPressEvent(event);
}

}  // namespace vizo
