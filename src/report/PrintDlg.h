#pragma once
// The print window: loads the report page into an embedded browser that nobody sees and, once
// the page has settled, opens the print preview on it, from which the user prints the page or
// saves it as a PDF file. It lives for the whole run and is reused by every print.

#include <QBasicTimer>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <filesystem>

class QWebEngineView;

namespace vizo {

class CPrintDlg : public QWidget {
  Q_OBJECT
 public:
  // owner: the window the preview is shown over.
  explicit CPrintDlg(QWidget* owner);
  ~CPrintDlg() override;

  // Loads the page (again, when it is the same file); the preview follows by itself.
  void Open(const std::filesystem::path& page);

  QWebEngineView* View() const { return view_; }
  QPrintPreviewDialog* Preview() const { return preview_; }
  QPrinter& Printer() { return printer_; }

  // Lays the page out on the printer and paints it there; returns when the browser is done.
  bool PaintPage(QPrinter* printer);

 signals:
  void PreviewShown();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenPreview();
  void PreviewClosed();

  QWidget* owner_;
  QPrinter printer_{QPrinter::HighResolution};
  QWebEngineView* view_ = nullptr;
  QPointer<QPrintPreviewDialog> preview_;
  QBasicTimer settle_;
  bool painting_ = false;
};

}  // namespace vizo
