// Exports of a recording from the window: its track as GPX, KML or CSV, and a clip of it,
// offered by a right click on its list row or on the video while it is open.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "app/ClipDlg.h"
#include "app/VizoViewerDlg.h"
#include "drivedata/TrackExport.h"
#include "platform/AtomicFile.h"
#include "platform/QtText.h"
#include "player/OrvVideoView.h"
#include "player/RecordingTrack.h"
#include "player/Video2Dlg.h"
#include "skin/MsgBoxDlg.h"
#include "texts/WindowTexts.h"

namespace vizo {

namespace {

// The menu in the dashboard's colours: dark panel, grey text, the amber of the values for the
// item under the pointer.
const QString kMenuStyle = QStringLiteral(
    "QMenu { background: rgb(41,41,41); color: rgb(204,204,204); border: 1px solid rgb(70,70,70); padding: 2px; }"
    "QMenu::item { padding: 5px 22px 5px 14px; }"
    "QMenu::item:selected { background: rgb(25,25,25); color: rgb(254,198,3); }");

struct FormatFilter {
  TrackFormat format;
  const char* suffix;
};
constexpr FormatFilter kFilters[] = {
    {TrackFormat::kGpx, "gpx"}, {TrackFormat::kKml, "kml"}, {TrackFormat::kCsv, "csv"}};

QString FilterText(const FormatFilter& f) {
  const QString name = QString::fromLatin1(f.suffix).toUpper();
  return name + QStringLiteral(" (*.") + QLatin1String(f.suffix) + QLatin1Char(')');
}

}  // namespace

void CVizoViewerDlg::ConnectExportMenus() {
  for (COrvVideoView* view : {frontView_, rear_->View()}) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
      if (controller_.CurrentRecording()) OpenExportMenu(controller_.CurrentEntry(), view->mapToGlobal(at));
    });
  }
}

void CVizoViewerDlg::OpenRowMenu(int position, int globalX, int globalY) {
  const std::vector<int>& rows = controller_.IndexList();
  if (position < 0 || position >= static_cast<int>(rows.size())) return;
  OpenExportMenu(rows[static_cast<std::size_t>(position)], QPoint(globalX, globalY));
}

void CVizoViewerDlg::OpenExportMenu(int entry, const QPoint& global) {
  if (busy_ || entry < 0 || entry >= static_cast<int>(controller_.RecordingTable().size())) return;
  const int lang = options_.languageIndex;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("ExportMenu"));
  menu->setStyleSheet(kMenuStyle);
  menu->setFont(context_.Font(FontRole::Normal));
  // The work runs after the menu has closed, so a dialog it opens is not under the menu.
  menu->addAction(ToQString(kExportTexts.exportTrack.in(lang)), this, [this, entry] {
    QMetaObject::invokeMethod(
        this, [this, entry] { ExportTrack(entry); }, Qt::QueuedConnection);
  });
  menu->addAction(ToQString(kExportTexts.exportClip.in(lang)), this, [this, entry] {
    QMetaObject::invokeMethod(
        this, [this, entry] { ExportClip(entry); }, Qt::QueuedConnection);
  });
  AddTimeOffsetItem(*menu, entry);
  menu->popup(global);
}

QString CVizoViewerDlg::ChooseSaveFile(const QString& suggested, const QString& filters, QString* filter) {
  if (chooseSave_) return chooseSave_(suggested, filters, filter);
  return QFileDialog::getSaveFileName(this, QString(), suggested, filters, filter);
}

void CVizoViewerDlg::ExportTrack(int entry) {
  if (entry < 0 || entry >= static_cast<int>(controller_.RecordingTable().size())) return;
  const RecEntry recording = controller_.RecordingTable()[static_cast<std::size_t>(entry)];
  const int lang = options_.languageIndex;
  const int saved = controller_.BeginModal();
  QStringList filters;
  for (const FormatFilter& f : kFilters) filters << FilterText(f);
  QString filter = filters.front();
  QString file = ChooseSaveFile(QDir::home().filePath(ToQString(recording.baseName) + QStringLiteral(".gpx")),
                                filters.join(QStringLiteral(";;")), &filter);
  const auto show = [&](bool ok, const LangTexts& line1, const QString& line2) {
    CMsgBoxDlg box(this, context_);
    box.SetType(ok ? CMsgBoxDlg::kTypeInformation : CMsgBoxDlg::kTypeWarning);
    box.SetText1(ToQString(line1.in(lang)));
    box.SetText2(
        QFontMetrics(context_.Font(CMsgBoxDlg::kText2Font)).elidedText(line2, Qt::ElideMiddle, CMsgBoxDlg::kTextWidth));
    box.DoModal();
  };
  if (!file.isEmpty()) {
    // The format is the filter's; a name typed without its ending gets it.
    const FormatFilter* chosen = &kFilters[0];
    for (const FormatFilter& f : kFilters) {
      if (filter == FilterText(f)) chosen = &f;
    }
    if (QFileInfo(file).suffix().compare(QLatin1String(chosen->suffix), Qt::CaseInsensitive) != 0) {
      file += QLatin1Char('.') + QLatin1String(chosen->suffix);
    }
    // The open recording's track is at hand; another row's is read from its file.
    std::string error;
    std::optional<SensorTrack> track;
    if (entry == controller_.CurrentEntry() && !controller_.Loading()) {
      track = controller_.Track();
    } else {
      SetWaitCursor(true);
      track = ReadRecordingTrack(recording.FilePath(controller_.CardFolder()), error);
      SetWaitCursor(false);
    }
    if (!track) {
      show(false, kExportTexts.trackFailed, ToQString(error));
    } else if (chosen->format != TrackFormat::kCsv && !HasRouteFixes(*track)) {
      show(false, kExportTexts.noPositions, ToQString(recording.Title()));
    } else if (!WriteFileAtomically(QStringToPath(file), TrackExportText(*track, chosen->format, recording.Title()),
                                    &error)) {
      show(false, kExportTexts.trackFailed, ToQString(error));
    } else {
      show(true, kExportTexts.trackWritten, file);
    }
  }
  controller_.EndModal(saved);
}

void CVizoViewerDlg::ExportClip(int entry) {
  if (entry < 0 || entry >= static_cast<int>(controller_.RecordingTable().size())) return;
  const RecEntry& recording = controller_.RecordingTable()[static_cast<std::size_t>(entry)];
  if (clipDlg_ && clipDlg_->Writing()) {
    clipDlg_->raise();  // one clip at a time
    return;
  }
  const bool open = entry == controller_.CurrentEntry();
  CClipDlg::Recording source{recording.FilePath(controller_.CardFolder()), recording.baseName,
                             open ? controller_.CurrentSecond() : 0, open ? controller_.Duration() : 0,
                             recording.RearFilePath(controller_.CardFolder())};
  if (const auto next = NextRecordingOfTrip(controller_.RecordingTable(), static_cast<std::size_t>(entry))) {
    const RecEntry& following = controller_.RecordingTable()[*next];
    source.nextPath = following.FilePath(controller_.CardFolder());
    source.nextTitle = following.Title();
    source.nextStart = static_cast<double>(following.start - recording.start);
    source.nextRearPath = following.RearFilePath(controller_.CardFolder());
  }
  clipDlg_ = std::make_unique<CClipDlg>(this, context_, std::move(source));
  const std::string path = clipDlg_->Source().path;
  clipDlg_->SetSeekBarSecond([this, path]() -> std::optional<int> {
    const RecEntry* current = controller_.CurrentRecording();
    if (!current || current->FilePath(controller_.CardFolder()) != path) return std::nullopt;
    return controller_.CurrentSecond();
  });
  const int lang = options_.languageIndex;
  clipDlg_->SetSaveChooser([this, lang](const QString& suggested) {
    const QString filter = ToQString(kClipTexts.videoFilter.in(lang)) + QStringLiteral(" (*.mp4)");
    QString chosen = filter;
    QString file = ChooseSaveFile(suggested, filter, &chosen);
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".mp4");
    return file;
  });
  clipDlg_->show();
  clipDlg_->raise();
  clipDlg_->activateWindow();
}

}  // namespace vizo
