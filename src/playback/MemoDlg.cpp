#include "playback/MemoDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextEdit>

#include "platform/ControlNotify.h"
#include "platform/QtText.h"
#include "skin/DrawTextFormat.h"
#include "skin/MsgBoxDlg.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "store/RecordingStore.h"
#include "texts/WindowTexts.h"

namespace vizo {

namespace {
// Placed on the background picture: the title bar, the sunken panel and the button row.
const QRect kMemoBoxRect(12, 34, 316, 256);
const QRect kOkRect(102, 309, 60, 22);
const QRect kCancelRect(178, 309, 60, 22);
constexpr int kMemoFontHeight = 20;
const QColor kMemoText(255, 255, 255), kMemoBack(25, 25, 25);
const QSize kWarningBox(364, 150);
}  // namespace

CMemoDlg::CMemoDlg(QWidget* mainWindow, const SkinContext& context, CRecordingStore& store)
    : CWndBase(mainWindow, Kind::TopLevel), context_(context), store_(store) {
  // A window of its own, so that disabling the main window leaves it usable.
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(kWidth, kHeight);
  SetClientIsCaption(true);
  SetBackground(LoadSkinBitmap(kBackground));
  SetLogo(context_.smallLogo, QPoint(5, 5));
  const int lang = context_.languageIndex;

  title_ = CSkinStatic::MakeDialogTitle(this, context_.Font(FontRole::Normal));

  memoBox_ = new CSkinEdit(this, kIdMemoBox, kMemoFontHeight);
  memoBox_->setGeometry(kMemoBoxRect);
  memoBox_->SetTextColor(kMemoText);
  memoBox_->SetBkColor(kMemoBack);  // a multi-line box: Enter starts a new line

  const struct {
    int id;
    QRect place;
    std::string_view caption;
    CxSkinButton** slot;
  } buttons[] = {{kIdOk, kOkRect, kMemoTexts.ok.in(lang), &ok_},
                 {kIdCancel, kCancelRect, kMemoTexts.cancel.in(lang), &cancel_}};
  for (const auto& b : buttons)
    *b.slot =
        CxSkinButton::MakeDialogButton(this, b.id, b.place, ToQString(b.caption), context_.Font(FontRole::Normal));
  EnableOwner(false);
  Recount();
}

CMemoDlg::~CMemoDlg() { EnableOwner(true); }

CxSkinButton* CMemoDlg::Button(int id) const {
  if (id == kIdOk) return ok_;
  if (id == kIdCancel) return cancel_;
  return nullptr;
}

void CMemoDlg::SetMemo(const std::string& text) {
  memoBox_->SetText(ToQString(text));
  Recount();
}

void CMemoDlg::Recount() {
  byteCount_ = MemoByteCount(ToUtf8(memoBox_->Text()));
  title_->SetText(ToQString(MemoTitle(context_.languageIndex, byteCount_)));
}

void CMemoDlg::showEvent(QShowEvent* event) {
  if (QWidget* owner = Owner()) {
    move(owner->mapToGlobal(QPoint((owner->width() - kWidth) / 2, (owner->height() - kHeight) / 2)));
  }
  CWndBase::showEvent(event);
  QTextEdit* edit = memoBox_->InnerEdit();
  edit->moveCursor(QTextCursor::End);
  edit->setFocus();
}

void CMemoDlg::OnControlNotify(int msg, int id) {
  if (id != kIdMemoBox || msg != kNotifyEditChange) return;
  Recount();
  if (limit_.OnTextChanged(byteCount_)) Warn(MemoOverLimitMessage(context_.languageIndex));
}

void CMemoDlg::OnCommand(int id) {
  if (id == kIdOk)
    Confirm();
  else if (id == kIdCancel)
    reject();
}

void CMemoDlg::Confirm() {
  Recount();
  if (!CMemoLimit::WithinLimit(byteCount_)) {
    Warn(MemoOverLimitMessage(context_.languageIndex));
    return;
  }
  // The memo is stored exactly as typed. A store that refuses it (a read-only or pulled card,
  // a locked file) must not make the text vanish: the dialog stays, so it can be retried or
  // copied.
  if (store_.UpdateMemo(ToUtf8(memoBox_->Text())) != 1) {
    const int lang = context_.languageIndex;
    Warn(std::string(kMemoTexts.saveFailed.in(lang)), std::string(kMemoTexts.saveFailedHint.in(lang)));
    return;
  }
  accept();
}

void CMemoDlg::Warn(const std::string& line1, const std::string& line2) {
  limit_.SetMessageShowing(true);
  {
    CMsgBoxDlg box(this, context_);  // disables this dialog until it closes
    box.SetType(CMsgBoxDlg::kTypeWarning);
    box.SetText1(ToQString(line1));
    box.SetText2(ToQString(line2));
    const QPoint centre = mapToGlobal(rect().center());
    box.SetPosition(QRect(centre - QPoint(kWarningBox.width() / 2, kWarningBox.height() / 2), kWarningBox));
    box.DoModal();
  }
  setEnabled(true);
  memoBox_->InnerEdit()->setFocus();
  limit_.SetMessageShowing(false);
}

void CMemoDlg::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the memo, and Enter outside the text does nothing.
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    event->accept();
    return;
  }
  CWndBase::keyPressEvent(event);
}

void CMemoDlg::closeEvent(QCloseEvent* event) {
  // Closed by the window manager: as Cancel.
  event->accept();
  reject();
}

}  // namespace vizo
