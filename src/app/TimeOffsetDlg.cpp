#include "app/TimeOffsetDlg.h"

#include <QKeyEvent>
#include <QTextEdit>

#include "app/CardTimeOffset.h"
#include "catalogue/RecListRows.h"
#include "platform/ControlNotify.h"
#include "platform/QtText.h"
#include "skin/DrawTextFormat.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "texts/WindowTexts.h"

namespace vizo {

namespace {
// Placed on the dialog's background picture: the title bar, the sunken panel (y 30 to 204)
// and the button row below its groove.
const QRect kOffsetLabel(24, 44, 92, 24), kOffsetBox(120, 44, 110, 24), kFormHint(238, 44, 82, 24);
const QRect kExplanation(24, 76, 292, 36);
const QRect kCameraLabel(24, 118, 112, 20), kCameraValue(140, 118, 176, 20);
const QRect kShownLabel(24, 140, 112, 20), kShownValue(140, 140, 176, 20);
const QRect kStatusRect(24, 166, 292, 36);
const QRect kResetRect(62, 219, 60, 22), kOkRect(140, 219, 60, 22), kCancelRect(218, 219, 60, 22);
constexpr int kBoxFontHeight = 16;
constexpr int kBoxCharacters = 12;
const QColor kLabelText(204, 204, 204), kQuietText(153, 153, 153), kHintText(128, 128, 128);
const QColor kPanelBack(25, 25, 25), kValueText(255, 204, 0), kWarningText(236, 88, 0);
const QColor kBoxBack(41, 41, 41), kBoxBorder(70, 70, 70), kSelectionBack(254, 198, 3);
constexpr int kOneLine = kDtVCenter | kDtSingleLine;
constexpr int kWrapped = 0;  // left, top, wrapped

// The recording's time as its list row shows it, without the row's kind digit.
QString RowTime(const RecEntry& recording, int languageIndex, int offset) {
  return ToQString(RecRowText(recording, languageIndex, offset)).mid(1);
}
}  // namespace

CTimeOffsetDlg::CTimeOffsetDlg(QWidget* owner, const SkinContext& context, RecEntry recording, int offset)
    : CWndBase(owner, Kind::Owned), context_(context), recording_(std::move(recording)), offset_(offset) {
  setFixedSize(kWidth, kHeight);
  SetClientIsCaption(true);
  SetBackground(LoadSkinBitmap(kBackground));
  SetLogo(context_.smallLogo, QPoint(5, 5));
  const int lang = context_.languageIndex;
  const QString title = ToQString(kTimeOffsetTexts.title.in(lang));
  setWindowTitle(title);
  CSkinStatic::MakeDialogTitle(this, context_.Font(FontRole::Normal))->SetText(title);

  const struct {
    QRect place;
    const LangTexts& text;
    QColor colour;
    int format;
  } labels[] = {{kOffsetLabel, kTimeOffsetTexts.offset, kLabelText, kOneLine},
                {kFormHint, kTimeOffsetTexts.form, kHintText, kOneLine},
                {kExplanation, kTimeOffsetTexts.explanation, kQuietText, kWrapped},
                {kCameraLabel, kTimeOffsetTexts.cameraTime, kLabelText, kOneLine},
                {kShownLabel, kTimeOffsetTexts.shownAs, kLabelText, kOneLine}};
  for (const auto& label : labels)
    MakeText(label.place, 0, label.colour, label.format)->SetText(ToQString(label.text.in(lang)));
  cameraTime_ = MakeText(kCameraValue, kIdCameraTime, kLabelText, kOneLine);
  cameraTime_->SetText(RowTime(recording_, lang, 0));
  shownAs_ = MakeText(kShownValue, kIdShownAs, kValueText, kOneLine);
  status_ = MakeText(kStatusRect, kIdStatus, kWarningText, kWrapped);

  box_ = new CSkinEdit(this, kIdOffset, kBoxFontHeight, true, CSkinEdit::kCentre);
  box_->setGeometry(kOffsetBox);
  box_->SetTextColor(kValueText);
  box_->SetBkColor(kBoxBack);
  box_->SetBorderColors(kBoxBorder, kBoxBorder);
  box_->EnableBorder();
  box_->SetLimitText(kBoxCharacters);
  box_->SetText(ToQString(FormatTimeOffset(offset_)));
  box_->InnerEdit()->installEventFilter(this);  // Enter confirms instead of starting a new line
  // The selected offset (all of it when the dialog opens) in the skin's selection colours.
  QPalette palette = box_->InnerEdit()->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, kSelectionBack);
    palette.setColor(group, QPalette::HighlightedText, kPanelBack);
  }
  box_->InnerEdit()->setPalette(palette);

  const struct {
    int id;
    QRect place;
    const LangTexts& caption;
    CxSkinButton** slot;
  } buttons[] = {{kIdReset, kResetRect, kTimeOffsetTexts.reset, &reset_},
                 {kIdOk, kOkRect, kTimeOffsetTexts.ok, &ok_},
                 {kIdCancel, kCancelRect, kTimeOffsetTexts.cancel, &cancel_}};
  for (const auto& b : buttons)
    *b.slot = CxSkinButton::MakeDialogButton(this, b.id, b.place, ToQString(b.caption.in(lang)),
                                             context_.Font(FontRole::Normal));
  ShowPreview();
}

CSkinStatic* CTimeOffsetDlg::MakeText(const QRect& place, int id, QColor colour, int format) {
  auto* text = new CSkinStatic(this, id);
  text->setGeometry(place);
  text->SetFormat(format);
  text->SetFont(context_.Font(FontRole::Normal));
  text->SetTextColor(colour);
  text->SetBkColor(kPanelBack);
  return text;
}

CSkinStatic* CTimeOffsetDlg::Text(int id) const {
  switch (id) {
    case kIdStatus:
      return status_;
    case kIdCameraTime:
      return cameraTime_;
    case kIdShownAs:
      return shownAs_;
    default:
      return nullptr;
  }
}

CxSkinButton* CTimeOffsetDlg::Button(int id) const {
  switch (id) {
    case kIdReset:
      return reset_;
    case kIdOk:
      return ok_;
    case kIdCancel:
      return cancel_;
    default:
      return nullptr;
  }
}

void CTimeOffsetDlg::showEvent(QShowEvent* event) {
  if (QWidget* owner = Owner()) {
    move(owner->mapToGlobal(QPoint((owner->width() - kWidth) / 2, (owner->height() - kHeight) / 2)));
  }
  CWndBase::showEvent(event);
  box_->InnerEdit()->setFocus();
  box_->InnerEdit()->selectAll();  // typing replaces the offset shown
}

void CTimeOffsetDlg::ShowPreview() {
  // While the text is not an offset there is nothing to preview; the reason is given on OK.
  const std::optional<int> typed = ParseTimeOffsetField(ToUtf8(box_->Text()));
  shownAs_->SetText(typed ? RowTime(recording_, context_.languageIndex, *typed) : QStringLiteral("–"));
}

void CTimeOffsetDlg::OnControlNotify(int msg, int id) {
  if (id != kIdOffset || msg != kNotifyEditChange) return;
  status_->SetText(QString());  // an earlier complaint is about a text that is gone
  ShowPreview();
}

void CTimeOffsetDlg::OnCommand(int id) {
  switch (id) {
    case kIdReset:
      // Back to the camera's own clock; stored only with OK, like any other offset typed.
      box_->SetText(ToQString(FormatTimeOffset(0)));
      box_->InnerEdit()->setFocus();
      break;
    case kIdOk:
      Confirm();
      break;
    case kIdCancel:
      reject();
      break;
    default:
      break;
  }
}

void CTimeOffsetDlg::Confirm() {
  const int lang = context_.languageIndex;
  const std::optional<int> typed = ParseTimeOffsetField(ToUtf8(box_->Text()));
  if (!typed) {
    status_->SetText(ToQString(kTimeOffsetTexts.badOffset.in(lang)));
    return;
  }
  if (store_ && !store_(*typed)) {
    status_->SetText(ToQString(kTimeOffsetTexts.notStored.in(lang)));
    return;
  }
  offset_ = *typed;
  accept();
}

bool CTimeOffsetDlg::eventFilter(QObject* watched, QEvent* event) {
  // Enter confirms instead of starting a new line; Escape goes on up to the dialog, which cancels.
  if (watched == box_->InnerEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Confirm();
      return true;
    }
  }
  return CWndBase::eventFilter(watched, event);
}

}  // namespace vizo
