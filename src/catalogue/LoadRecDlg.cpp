/*
 * Runs one scan of the card from a modal dialog. Showing it sets the wait cursor and a timer; the
 * first tick calls the panel's LoadRecordings and then either accepts the dialog or turns it into
 * a notice with an OK button. finished_ stays false until the scan returns, and reject, close and
 * key handling all test it, so the dialog cannot be dismissed earlier.
 */
#include "catalogue/LoadRecDlg.h"

#include "catalogue/RecListDlg.h"
#include "platform/QtText.h"
#include "skin/DrawTextFormat.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "texts/WindowTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace vizo {

namespace {
// Placed like the message box, which shares the background picture.
const QRect kIconRect(12, 38, 56, 46);
const QRect kMessageRect(76, 55, 268, 40);
const QRect kOkRect(152, 118, 60, 22);
const QColor kAmberText(255, 204, 0);
const QColor kTextBack(25, 25, 25);
const QColor kGreyText(153, 153, 153);
const QColor kHoverText(236, 88, 0);
constexpr int kScanDelayMs = 100;
}  // namespace

CLoadRecDlg::CLoadRecDlg(QWidget* mainWindow, const SkinContext& context, CRecListDlg* panel)
    : CWndBase(mainWindow, Kind::Owned), context_(context), panel_(panel) {
  setFixedSize(kWidth, kHeight);
  SetBackground(LoadSkinBitmap(kBackground));
  SetLogo(context_.smallLogo, QPoint(5, 5));
  const int lang = context_.languageIndex;

  icon_ = new CxSkinButton(this, kIdIcon);
  icon_->SetSkin(0, 0, 0, kLoadingIcon);
  icon_->setGeometry(kIconRect);
  icon_->setEnabled(false);  // a picture: the disabled face is the one shown

  message_ = new CSkinStatic(this, 0);
  message_->setGeometry(kMessageRect);
  message_->SetFormat(kDtCenter | kDtVCenter | kDtSingleLine);
  message_->SetFont(context_.Font(FontRole::Normal));
  message_->SetTextColor(kAmberText);
  message_->SetBkColor(kTextBack);
  message_->SetText(ToQString(kLoadingTexts.loading.in(lang)));

  ok_ = new CxSkinButton(this, kIdOk);
  ok_->SetImages(2231, 2232, 2233, 2231, kOkRect);
  ok_->setText(ToQString(kLoadingTexts.ok.in(lang)));
  ok_->setFont(context_.Font(FontRole::Normal));
  ok_->SetTextColors(kGreyText, kHoverText);
  ok_->setFocusPolicy(Qt::NoFocus);  // keys go to the dialog, which decides what they do
  ok_->hide();
}

// Gives the cursor back if the dialog is destroyed before the scan has ended.
CLoadRecDlg::~CLoadRecDlg() { RestoreCursor(); }

// Qt keeps override cursors on a stack, so each set needs exactly one restore; the flag makes
// repeated calls harmless.
void CLoadRecDlg::RestoreCursor() {
  if (!waitCursor_) return;
  waitCursor_ = false;
  QApplication::restoreOverrideCursor();
}

void CLoadRecDlg::showEvent(QShowEvent* event) {
  if (QWidget* owner = Owner()) {
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    move(centre - QPoint(kWidth / 2, kHeight / 2));
  }
  CWndBase::showEvent(event);
  // A repeated show must not start a second scan. waitCursor_ covers the time when the timer is
  // already killed but the scan is still running.
  if (finished_ || IsTimerActive(kScanTimer) || waitCursor_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  waitCursor_ = true;
  // The scan starts from the first tick, so the dialog is on the screen before it begins.
  SetTimer(kScanTimer, kScanDelayMs);
}

void CLoadRecDlg::OnTimer(int id) {
  if (id != kScanTimer) return;
  // Killed before the scan because LoadRecordings runs an event loop of its own, in which a
  // repeating timer would tick again and re-enter this method.
  KillTimer(kScanTimer);
  // A panel that has been destroyed counts as zero recordings, so the dialog ends in the notice.
  const int count = panel_ ? panel_->LoadRecordings() : 0;
  RestoreCursor();
  // Set before either outcome: from here on reject and close work, which the OK button relies on.
  finished_ = true;
  if (count > 0) {
    done(QDialog::Accepted);
    return;
  }
  ok_->show();
  message_->SetText(ToQString(kLoadingTexts.nothingFound.in(context_.languageIndex)));
  icon_->SetSkin(0, 0, 0, kNothingIcon);
  icon_->repaint();
}

void CLoadRecDlg::OnCommand(int id) {
  if (id == kIdOk) reject();
}

void CLoadRecDlg::reject() {
  if (finished_) CWndBase::reject();
}

void CLoadRecDlg::closeEvent(QCloseEvent* event) {
  if (!finished_) {
    event->ignore();
    return;
  }
  CWndBase::closeEvent(event);
}

void CLoadRecDlg::keyPressEvent(QKeyEvent* event) {
  if (!finished_) return;  // the scan cannot be interrupted
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      reject();
      return;
    default:
      CWndBase::keyPressEvent(event);
  }
}

}  // namespace vizo
