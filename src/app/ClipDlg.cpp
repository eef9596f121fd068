#include "app/ClipDlg.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTextEdit>
#include <cmath>
#include <filesystem>

#include "platform/ControlId.h"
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
const QRect kOneFileRect(24, 122, 292, 18);
const QRect kProgressRect(24, 146, 292, 12);
const QRect kStatusRect(24, 168, 292, 112);
const QRect kSaveRect(102, 309, 60, 22);
const QRect kCancelRect(178, 309, 60, 22);
constexpr int kBoxFontHeight = 16;
const QColor kLabelText(204, 204, 204), kPanelBack(25, 25, 25);
const QColor kValueText(255, 204, 0), kBoxBack(41, 41, 41), kBoxBorder(70, 70, 70);

// A path as the status shows it: a line may break after each folder, so a long path wraps
// between folder and file name instead of at a hyphen inside a name.
QString WrappablePath(const QString& path) {
  QString shown = path;
  return shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}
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

// A check box drawn in the dashboard's colours: a sunken square with an amber tick, its caption
// grey, turning amber under the pointer.
class CClipCheckBox : public QAbstractButton {
 public:
  CClipCheckBox(QWidget* parent, int id) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);  // the dialog's text boxes keep the keys
    setAttribute(Qt::WA_Hover);
    SetControlId(this, id);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kPanelBack);
    const int side = std::min(height(), 16);
    const QRect box(0, (height() - side) / 2, side, side);
    p.fillRect(box, kBoxBorder);
    p.fillRect(box.adjusted(1, 1, -1, -1), kBoxBack);
    if (isChecked()) {
      QPen tick(kValueText, 2.2);
      tick.setCapStyle(Qt::RoundCap);
      tick.setJoinStyle(Qt::RoundJoin);
      p.setPen(tick);
      const QPointF at = box.topLeft();
      p.drawPolyline(QPolygonF({at + QPointF(side * 0.22, side * 0.52), at + QPointF(side * 0.42, side * 0.72),
                                at + QPointF(side * 0.78, side * 0.28)}));
    }
    p.setPen(underMouse() && isEnabled() ? kValueText : kLabelText);
    p.setFont(font());
    p.drawText(rect().adjusted(side + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
  }
};

namespace {

// Whether a range past the end may run on into the next recording: it starts where this one
// ends (the length is known here in whole seconds only; the cut itself keeps to 2 s).
bool GoesOnIntoTheNext(const CClipDlg::Recording& recording) {
  if (recording.nextPath.empty()) return false;
  return recording.nextStart < 0.0 || recording.duration <= 0 ||
         std::abs(recording.nextStart - recording.duration) <= 3.0;
}

}  // namespace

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

  const bool goesOn = GoesOnIntoTheNext(recording_);
  const ClipSpan span = DefaultClipSpan(recording_.currentSecond, recording_.duration, goesOn);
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

  if (!recording_.rearPath.empty()) {
    oneFile_ = new CClipCheckBox(this, kIdOneFile);
    oneFile_->setGeometry(kOneFileRect);
    oneFile_->setFont(context_.Font(FontRole::Normal));
    oneFile_->setText(ToQString(kClipRearTexts.oneFile.in(lang)));
  }

  progress_ = new CClipProgressBar(this);
  progress_->setGeometry(kProgressRect);
  status_ = new CSkinStatic(this, kIdStatus);
  status_->setGeometry(kStatusRect);
  status_->SetFormat(0);  // left, top, wrapped
  status_->SetFont(context_.Font(FontRole::Normal));
  status_->SetTextColor(kLabelText);
  status_->SetBkColor(kPanelBack);
  if (goesOn && recording_.duration > 0 && span.to > recording_.duration) {
    ShowStatus(ToQString(kClipRearTexts.joined.in(lang)) + QLatin1Char(' ') + ToQString(recording_.nextTitle));
  }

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

QAbstractButton* CClipDlg::OneFileBox() const { return oneFile_; }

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

struct CClipDlg::Outcome {
  ClipResult clip;
  QString target;
  QString rearTarget;               // empty: no rear clip was written
  const LangTexts* note = nullptr;  // why the rear camera is not in the clip
  bool joined = false;              // the clip goes on into the next recording
};

namespace {

// Cuts the recording's clip: one file, or with the rear camera's file either its own clip
// beside the front one or its video inside the one file.
CClipDlg::Outcome WriteClip(const CClipDlg::Recording& recording, const std::string& target, ClipSpan span,
                            bool oneFile, const ClipProgress& progress) {
  CClipDlg::Outcome outcome;
  outcome.target = ToQString(target);
  std::error_code ec;
  const bool twoFile = !recording.rearPath.empty();
  ClipRequest request{span.from, span.to};
  request.next = recording.nextPath;
  request.nextStart = recording.nextStart;
  request.nextRear = recording.nextRearPath;
  if (twoFile && !std::filesystem::is_regular_file(recording.rearPath, ec)) {
    // Gone since the card was read: the front alone, and the dialog says so.
    outcome.clip = CutMp4Clip(recording.path, target, request, progress);
    outcome.note = &kClipRearTexts.rearMissing;
  } else if (twoFile && oneFile) {
    request.rear = recording.rearPath;
    outcome.clip = CutMp4Clip(recording.path, target, request, progress);
    if (!outcome.clip.withRear) {
      outcome.note = &kClipRearTexts.rearEmpty;
    } else if (outcome.clip.joined && !outcome.clip.rearJoined) {
      outcome.note = &kClipRearTexts.rearNotJoined;
    }
  } else if (twoFile) {
    const std::filesystem::path rearTarget = RearClipPath(target);
    const TwoFileClipResult both =
        CutTwoFileClip(recording.path, recording.rearPath, target, rearTarget, request, progress);
    outcome.clip = both.front;
    if (!both.rear.ok) {
      outcome.note = &kClipRearTexts.rearEmpty;
    } else {
      outcome.rearTarget = PathToQString(rearTarget);
      if (both.front.joined && !both.rear.joined) outcome.note = &kClipRearTexts.rearNotJoined;
    }
  } else {
    request.nextRear.clear();  // the file holds both cameras
    outcome.clip = CutMp4Clip(recording.path, target, request, progress);
  }
  if (!outcome.clip.ok) outcome.note = nullptr;
  outcome.joined = outcome.clip.ok && outcome.clip.joined;
  return outcome;
}

}  // namespace

void CClipDlg::StartWrite(const std::string& target, ClipSpan span) {
  writing_ = true;
  written_.clear();
  writtenRear_.clear();
  progress_->SetShare(0.0);
  ShowStatus(ToQString(kClipTexts.writing.in(context_.languageIndex)));
  for (CxSkinButton* b : {fromSeekBar_, toSeekBar_, save_}) b->setEnabled(false);
  if (oneFile_) oneFile_->setEnabled(false);
  from_->SetReadOnly(true);
  to_->SetReadOnly(true);
  cancel_->setText(ToQString(kClipTexts.cancel.in(context_.languageIndex)));
  cancelWrite_ = std::make_shared<std::atomic<bool>>(false);
  Join();
  // The copy runs beside the window; what it reports is handed to the window's thread.
  QPointer<CClipDlg> self(this);
  const bool oneFile = oneFile_ && oneFile_->isChecked();
  worker_ = std::thread([self, recording = recording_, target, span, oneFile, cancel = cancelWrite_] {
    const Outcome outcome = WriteClip(recording, target, span, oneFile, [&](double done) {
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
        [self, outcome] {
          if (self) self->EndWrite(outcome);
        },
        Qt::QueuedConnection);
  });
}

void CClipDlg::EndWrite(const Outcome& outcome) {
  Join();
  writing_ = false;
  const int lang = context_.languageIndex;
  for (CxSkinButton* b : {fromSeekBar_, toSeekBar_, save_}) b->setEnabled(true);
  if (oneFile_) oneFile_->setEnabled(true);
  from_->SetReadOnly(false);
  to_->SetReadOnly(false);
  cancel_->setText(ToQString(kClipTexts.close.in(lang)));
  const ClipResult& clip = outcome.clip;
  if (clip.ok) {
    written_ = outcome.target;
    writtenRear_ = outcome.rearTarget;
    progress_->SetShare(1.0);
    QString text =
        ToQString(kClipTexts.written.in(lang)) + QLatin1Char('\n') + WrappablePath(outcome.target) + QLatin1Char('\n');
    if (!outcome.rearTarget.isEmpty()) text += WrappablePath(outcome.rearTarget) + QLatin1Char('\n');
    if (outcome.note) text += ToQString(outcome.note->in(lang)) + QLatin1Char('\n');
    if (outcome.joined) {
      text += ToQString(kClipRearTexts.joined.in(lang)) + QLatin1Char(' ') + ToQString(recording_.nextTitle) +
              QLatin1Char('\n');
    }
    ShowStatus(text + ToQString(FormatClipTime(clip.start)) + QStringLiteral(" – ") +
               ToQString(FormatClipTime(clip.end)));
  } else {
    progress_->SetShare(0.0);
    ShowStatus(clip.cancelled ? ToQString(kClipTexts.cancelled.in(lang))
                              : ToQString(kClipTexts.failed.in(lang)) + QLatin1Char('\n') + ToQString(clip.error));
  }
  emit WriteEnded(clip.ok);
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
