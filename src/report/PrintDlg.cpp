#include "report/PrintDlg.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimerEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/QtText.h"

namespace vizo {

namespace {
constexpr int kSettleMs = 500;
// The browser rasterises the page for a printer: 300 dots an inch keeps the frames and the
// text sharp on paper.
constexpr int kPrintDpi = 300;
// The report is made for one sheet. A tall page (one camera of 4:3 pictures, a long title) is
// scaled down until it fits the shorter of A4 and Letter with the printer's margins.
constexpr const char* kFitOnePage = R"(
(function() {
  var table = document.querySelector('table');
  if (!table) return;
  var bottom = table.getBoundingClientRect().bottom + window.scrollY;
  if (bottom > 940) document.body.style.zoom = 940 / bottom;
})();
)";
}  // namespace

CPrintDlg::CPrintDlg(QWidget* owner) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
  setWindowTitle(QStringLiteral("VizoViewer Print"));
  // The page is laid out and printed off screen: this window is never shown, so it can never
  // cover the viewer or take its clicks (a window only kept from being drawn still ended up
  // mapped over the main window).
  setAttribute(Qt::WA_DontShowOnScreen);
  setGeometry(0, 0, 800, 1100);
  printer_.setResolution(kPrintDpi);
}

CPrintDlg::~CPrintDlg() {
  if (preview_) preview_->close();
  delete preview_;
}

void CPrintDlg::Open(const std::filesystem::path& page) {
  if (preview_) preview_->close();
  if (!view_) {
    view_ = new QWebEngineView(this);
    // Laid out at about a sheet's size, so the page measures as it will print.
    view_->setGeometry(0, 0, 800, 1100);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
      view_->page()->runJavaScript(QString::fromLatin1(kFitOnePage));
      settle_.start(kSettleMs, this);
    });
    // The browser lays out and paints a page it takes for shown, without any window.
    view_->page()->setVisible(true);
  }
  const QUrl url = QUrl::fromLocalFile(PathToQString(page));
  if (view_->url() == url)
    view_->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
  else
    view_->load(url);
}

void CPrintDlg::timerEvent(QTimerEvent* event) {
  if (event->timerId() != settle_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  settle_.stop();
  OpenPreview();
}

void CPrintDlg::keyPressEvent(QKeyEvent* event) { event->accept(); }

bool CPrintDlg::PaintPage(QPrinter* printer) {
  if (!view_ || painting_) return false;
  painting_ = true;
  bool ok = false;
  QEventLoop done;
  const auto finished = connect(view_, &QWebEngineView::printFinished, &done, [&](bool success) {
    ok = success;
    done.quit();
  });
  view_->print(printer);
  done.exec();
  disconnect(finished);
  painting_ = false;
  return ok;
}

void CPrintDlg::PreviewClosed() {
  if (!owner_) return;
  // Under a window manager the area the preview leaves is not always drawn again by itself: the
  // owner window is drawn whole at once, and takes the keys again.
  QWidget* window = owner_->window();
  window->repaint();
  window->raise();
  window->activateWindow();
}

void CPrintDlg::OpenPreview() {
  if (preview_) preview_->close();
  delete preview_;
  preview_ = new QPrintPreviewDialog(&printer_, owner_);
  preview_->setAttribute(Qt::WA_DeleteOnClose, false);
  connect(preview_, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PaintPage(printer); });
  connect(preview_, &QDialog::finished, this, &CPrintDlg::PreviewClosed);
  // Tall enough to read the whole page at once, wide enough for the whole tool bar.
  const QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int height = area.height() * 9 / 10;
  preview_->resize(std::min(area.width(), std::max(760, height * 4 / 5)), height);
  preview_->move(area.center() - preview_->rect().center());
  if (auto* widget = preview_->findChild<QPrintPreviewWidget*>()) widget->fitInView();
  // Not modal: the viewer stays usable beside the preview, as beside any other window.
  preview_->setWindowModality(Qt::NonModal);
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  emit PreviewShown();
}

}  // namespace vizo
