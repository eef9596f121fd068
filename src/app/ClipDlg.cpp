#include "app/ClipDlg.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTextEdit>
#include <filesystem>

#include "platform/QtText.h"
#include "player/Mp4Clip.h"
#include "skin/DrawTextFormat.h"
#include "skin/SkinEdit.h"
#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"
#include "texts/WindowTexts.h"

namespace vizo {

namespace {
// Placed on the memo's background picture: the title bar, the sunken panel and the button row.
const QRect kFromLabel(24, 52, 70, 24), kFromBox(100, 52, 120, 24), kFromSeekBar(240, 53, 60, 22);
const QRect kToLabel(24, 92, 70, 24), kToBox(100, 92, 120, 24), kToSeekBar(240, 93, 60, 22);
const QRect kProgressRect(24, 142, 292, 12);
const QRect kStatusRect(24, 166, 292, 112);
const QRect kSaveRect(102, 309, 60, 22);
const QRect kCancelRect(178, 309, 60, 22);
constexpr int kBoxFontHeight = 16;
const QColor kLabelText(204, 204, 204), kPanelBack(25, 25, 25);
const QColor kValueText(255, 204, 0), kBoxBack(41, 41, 41), kBoxBorder(70, 70, 70);
}  // namespace

// The share of the clip written, as an amber bar in a sunken groove.
class CClipProgressBar : public QWidget {
 public:
  explicit CClipProgressBar(QWidget* parent) : QWidget(parent) {}
  void SetShare(double share) {
    share_ = std::clamp(share, 0.0, 1.0);
    update();
  }
  double Share() const { return share_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kBoxBorder);
    const QRect groove = rect().adjusted(1, 1, -1, -1);
    p.fillRect(groove, kPanelBack);
    const int filled = static_cast<int>(groove.width() * share_ + 0.5);
    if (filled > 0) p.fillRect(QRect(groove.topLeft(), QSize(filled, groove.height())), kValueText);
  }

 private:
  double share_ = 0.0;
};

CClipDlg::CClipDlg(QWidget* mainWindow, const SkinContext& context, Recording recording)
    : CWndBase(mainWindow, Kind::Owned), context_(context), recording_(std::move(recording)) {
  setFixedSize(kWidth, kHeight);
  SetClientIsCaption(true);
  SetBackground(LoadSkinBitmap(kBackground));
  SetLogo(context_.smallLogo, QPoint(5, 5));
  const int lang = context_.languageIndex;
  setWindowTitle(ToQString(kClipTexts.title.in(lang)));

  title_ = CSkinStatic::MakeDialogTitle(this, context_.Font(FontRole::Normal));
  title_->SetText(ToQString(kClipTexts.title.in(lang)) + QStringLiteral("  ") + ToQString(recording_.baseName));

  const ClipSpan span = DefaultClipSpan(recording_.currentSecond, recording_.duration);
  const struct {
    QRect label;
    std::string_view caption;
    int id;
    QRect box;
    double value;
    CSkinEdit** slot;
  } rows[] = {{kFromLabel, kClipTexts.from.in(lang), kIdFrom, kFromBox, span.from, &from_},
              {kToLabel, kClipTexts.to.in(lang), kIdTo, kToBox, span.to, &to_}};
  for (const auto& row : rows) {
    auto* label = new CSkinStatic(this, 0);
    label->setGeometry(row.label);
    label->SetFormat(kDtVCenter | kDtSingleLine);
    label->SetFont(context_.Font(FontRole::Normal));
    label->SetTextColor(kLabelText);
    label->SetBkColor(kPanelBack);
    label->SetText(ToQString(row.caption));
    auto* box = new CSkinEdit(this, row.id, kBoxFontHeight, true, CSkinEdit::kCentre);
    box->setGeometry(row.box);
    box->SetTextColor(kValueText);
    box->SetBkColor(kBoxBack);
    box->SetBorderColors(kBoxBorder, kBoxBorder);
    box->EnableBorder();
    box->SetLimitText(12);
    box->SetText(ToQString(FormatClipTime(row.value)));
    box->InnerEdit()->installEventFilter(this);  // Enter saves instead of starting a new line
    *row.slot = box;
  }

  progress_ = new CClipProgressBar(this);
  progress_->setGeometry(kProgressRect);
  status_ = new CSkinStatic(this, kIdStatus);
  status_->setGeometry(kStatusRect);
  status_->SetFormat(0);  // left, top, wrapped
  status_->SetFont(context_.Font(FontRole::Normal));
  status_->SetTextColor(kLabelText);
  status_->SetBkColor(kPanelBack);

  const struct {
    int id;
    QRect place;
    std::string_view caption;
    CxSkinButton** slot;
  } buttons[] = {{kIdFromSeekBar, kFromSeekBar, kClipTexts.seekBar.in(lang), &fromSeekBar_},
                 {kIdToSeekBar, kToSeekBar, kClipTexts.seekBar.in(lang), &toSeekBar_},
                 {kIdSave, kSaveRect, kClipTexts.save.in(lang), &save_},
                 {kIdCancel, kCancelRect, kClipTexts.close.in(lang), &cancel_}};
  for (const auto& b : buttons)
    *b.slot =
        CxSkinButton::MakeDialogButton(this, b.id, b.place, ToQString(b.caption), context_.Font(FontRole::Normal));
}

CClipDlg::~CClipDlg() {
  if (cancelWrite_) *cancelWrite_ = true;
  Join();
}

void CClipDlg::Join() {
  if (worker_.joinable()) worker_.join();
}

CxSkinButton* CClipDlg::Button(int id) const {
  switch (id) {
    case kIdFromSeekBar:
      return fromSeekBar_;
    case kIdToSeekBar:
      return toSeekBar_;
    case kIdSave:
      return save_;
    case kIdCancel:
      return cancel_;
    default:
      return nullptr;
  }
}

double CClipDlg::ProgressShown() const { return progress_->Share(); }

void CClipDlg::showEvent(QShowEvent* event) {
  if (QWidget* owner = Owner()) {
    move(owner->mapToGlobal(QPoint((owner->width() - kWidth) / 2, (owner->height() - kHeight) / 2)));
  }
  CWndBase::showEvent(event);
  from_->InnerEdit()->setFocus();
}

void CClipDlg::OnCommand(int id) {
  switch (id) {
    case kIdFromSeekBar:
      TakeSeekBar(from_);
      break;
    case kIdToSeekBar:
      TakeSeekBar(to_);
      break;
    case kIdSave:
      Save();
      break;
    case kIdCancel:
      if (writing_) {
        *cancelWrite_ = true;
      } else {
        close();
      }
      break;
    default:
      break;
  }
}

void CClipDlg::TakeSeekBar(CSkinEdit* box) {
  if (writing_ || !seekBarSecond_) return;
  if (const std::optional<int> second = seekBarSecond_()) box->SetText(ToQString(FormatClipTime(*second)));
}

void CClipDlg::ShowStatus(const QString& text) { status_->SetText(text); }

void CClipDlg::Save() {
  if (writing_) return;
  const int lang = context_.languageIndex;
  const auto from = ParseClipTime(ToUtf8(from_->Text()));
  const auto to = ParseClipTime(ToUtf8(to_->Text()));
  if (!from || !to || *to <= *from || (recording_.duration > 0 && *from >= recording_.duration)) {
    ShowStatus(ToQString(kClipTexts.badRange.in(lang)));
    return;
  }
  const ClipSpan span{*from, *to};
  const QString suggested = QDir::home().filePath(ToQString(ClipFileName(recording_.baseName, span)));
  const QString target = choose_ ? choose_(suggested) : QString();
  if (target.isEmpty()) return;
  StartWrite(ToUtf8(target), span);
}

void CClipDlg::StartWrite(const std::string& target, ClipSpan span) {
  writing_ = true;
  written_.clear();
  progress_->SetShare(0.0);
  ShowStatus(ToQString(kClipTexts.writing.in(context_.languageIndex)));
  for (CxSkinButton* b : {fromSeekBar_, toSeekBar_, save_}) b->setEnabled(false);
  from_->SetReadOnly(true);
  to_->SetReadOnly(true);
  cancel_->setText(ToQString(kClipTexts.cancel.in(context_.languageIndex)));
  cancelWrite_ = std::make_shared<std::atomic<bool>>(false);
  Join();
  // The copy runs beside the window; what it reports is handed to the window's thread.
  QPointer<CClipDlg> self(this);
  worker_ = std::thread([self, source = recording_.path, target, span, cancel = cancelWrite_] {
    const ClipResult result = CutMp4Clip(source, target, {span.from, span.to, false}, [&](double done) {
      QMetaObject::invokeMethod(
          self.data(),
          [self, done] {
            if (self) self->progress_->SetShare(done);
          },
          Qt::QueuedConnection);
      return !*cancel;
    });
    QMetaObject::invokeMethod(
        self.data(),
        [self, result, target] {
          if (self) {
            self->EndWrite(result.ok, result.cancelled, result.start, result.end, ToQString(result.error),
                           ToQString(target));
          }
        },
        Qt::QueuedConnection);
  });
}

void CClipDlg::EndWrite(bool ok, bool cancelled, double start, double end, const QString& error,
                        const QString& target) {
  Join();
  writing_ = false;
  const int lang = context_.languageIndex;
  for (CxSkinButton* b : {fromSeekBar_, toSeekBar_, save_}) b->setEnabled(true);
  from_->SetReadOnly(false);
  to_->SetReadOnly(false);
  cancel_->setText(ToQString(kClipTexts.close.in(lang)));
  if (ok) {
    written_ = target;
    progress_->SetShare(1.0);
    ShowStatus(ToQString(kClipTexts.written.in(lang)) + QLatin1Char('\n') + target + QLatin1Char('\n') +
               ToQString(FormatClipTime(start)) + QStringLiteral(" – ") + ToQString(FormatClipTime(end)));
  } else {
    progress_->SetShare(0.0);
    ShowStatus(cancelled ? ToQString(kClipTexts.cancelled.in(lang))
                         : ToQString(kClipTexts.failed.in(lang)) + QLatin1Char('\n') + error);
  }
  emit WriteEnded(ok);
}

bool CClipDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  return CWndBase::eventFilter(watched, event);
}

void CClipDlg::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    Save();
    event->accept();
    return;
  }
  if (key == Qt::Key_Escape) {
    OnCommand(kIdCancel);
    event->accept();
    return;
  }
  CWndBase::keyPressEvent(event);
}

void CClipDlg::closeEvent(QCloseEvent* event) {
  // Closing while the clip is written cancels the write first; nothing is left behind.
  if (writing_) {
    *cancelWrite_ = true;
    Join();
  }
  event->accept();
  hide();
}

}  // namespace vizo
