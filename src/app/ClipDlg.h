#pragma once
// The clip dialog: the range of the recording to write as a new MP4 file without
// re-encoding (from and to, typed or taken from the seek bar's second), the progress of the
// write with a cancel button, and the name of the file written. It stays open beside the main
// window, so the seek bar can be moved while it shows.

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/ClipRange.h"
#include "platform/WndBase.h"
#include "skin/SkinContext.h"

namespace vizo {

class CSkinEdit;
class CSkinStatic;
class CxSkinButton;
class CClipProgressBar;
class CClipCheckBox;

class CClipDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kWidth = 340, kHeight = 340;
  static constexpr int kBackground = 2009;
  enum ControlIds {
    kIdFrom = 26001,
    kIdTo = 26002,
    kIdFromSeekBar = 1061,
    kIdToSeekBar = 1062,
    kIdSave = 1063,
    kIdCancel = 1064,
    kIdStatus = 1065,
    kIdOneFile = 1066,
  };

  struct Recording {
    std::string path;      // the file to cut
    std::string baseName;  // its name without the extension, for the suggested file name
    int currentSecond = 0;
    int duration = 0;  // whole seconds; 0 when not known
    // The rear camera's file of a two-file recording; empty when the file holds both cameras.
    std::string rearPath = {};
    // The next recording of the trip, which a range past the end goes on into when it starts
    // where this one ends (nextStart: seconds after this one's start); empty when none.
    std::string nextPath = {};
    std::string nextTitle = {};
    double nextStart = -1.0;
    // The next recording's rear camera file, which the rear clip goes on into; empty: none.
    std::string nextRearPath = {};
  };

  struct Outcome;  // what a write gave

  CClipDlg(QWidget* mainWindow, const SkinContext& context, Recording recording);
  ~CClipDlg() override;

  // The second the seek bar shows now, or nothing when the open recording is another one.
  void SetSeekBarSecond(std::function<std::optional<int>()> second) { seekBarSecond_ = std::move(second); }
  // Asks where to write the clip (the suggested path given); empty: not now.
  void SetSaveChooser(std::function<QString(const QString& suggested)> chooser) { choose_ = std::move(chooser); }

  const Recording& Source() const { return recording_; }
  CSkinEdit* FromBox() const { return from_; }
  CSkinEdit* ToBox() const { return to_; }
  CSkinStatic* Status() const { return status_; }
  CxSkinButton* Button(int id) const;
  // "One file with both cameras", shown only for a two-file recording.
  QAbstractButton* OneFileBox() const;
  bool Writing() const { return writing_; }
  double ProgressShown() const;
  // The file the last write produced; empty before one succeeded.
  const QString& Written() const { return written_; }
  // The rear camera's clip written beside it; empty when there was none.
  const QString& WrittenRear() const { return writtenRear_; }

  void OnCommand(int id) override;

 signals:
  // A write ended: ok, or failed or cancelled (nothing was left behind then).
  void WriteEnded(bool ok);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeSeekBar(CSkinEdit* box);
  void Save();
  void StartWrite(const std::string& target, ClipSpan span);
  void EndWrite(const Outcome& outcome);
  void ShowStatus(const QString& text);
  void Join();

  SkinContext context_;
  Recording recording_;
  CSkinStatic* title_ = nullptr;
  CSkinEdit* from_ = nullptr;
  CSkinEdit* to_ = nullptr;
  CSkinStatic* status_ = nullptr;
  CClipProgressBar* progress_ = nullptr;
  CClipCheckBox* oneFile_ = nullptr;
  CxSkinButton* fromSeekBar_ = nullptr;
  CxSkinButton* toSeekBar_ = nullptr;
  CxSkinButton* save_ = nullptr;
  CxSkinButton* cancel_ = nullptr;
  std::function<std::optional<int>()> seekBarSecond_;
  std::function<QString(const QString&)> choose_;
  bool writing_ = false;
  QString written_;
  QString writtenRear_;
  std::shared_ptr<std::atomic<bool>> cancelWrite_;
  std::thread worker_;
};

}  // namespace vizo
