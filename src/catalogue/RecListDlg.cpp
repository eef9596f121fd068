#include "catalogue/RecListDlg.h"

#include "catalogue/RecListHost.h"
#include "catalogue/RecListRows.h"
#include "catalogue/RecordingCatalogue.h"
#include "platform/QtText.h"
#include "skin/IconListBox.h"
#include "skin/SkinImages.h"
#include "skin/SkinScrollWnd.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QScopedValueRollback>
#include <thread>

namespace vizo {

namespace {

QListWidgetItem* MakeRowItem(const QString& text, int data) {
  QListWidgetItem* item = CIconListBox::MakeItem(text, data);
  // The empty row can be neither selected nor opened.
  if (data == kRowEmpty) item->setFlags(Qt::NoItemFlags);
  return item;
}

}  // namespace

CRecListDlg::CRecListDlg(QWidget* mainWindow, IRecListHost* host, SkinContext context)
    : CWndBase(mainWindow, Kind::Child), host_(host), context_(std::move(context)) {
  setFixedSize(kWidth, kHeight);
  short_ = MakeList(kRecListShortId);
  scrolled_ = MakeList(kRecListScrolledId);
  scrolledFrame_ = CSkinScrollWnd::Attach(LoadSkinBitmap(kScrollSkin), scrolled_);
  scrolledFrame_->hide();
  visible_ = short_;
}

CRecListDlg::~CRecListDlg() = default;

CIconListBox* CRecListDlg::MakeList(int id) {
  auto* list = new CIconListBox(this, id);
  list->setGeometry(0, 0, kWidth, kHeight);
  list->setFont(context_.Font(FontRole::Normal));
  list->SetImageLists(LoadSkinBitmap(kNormalIcons), LoadSkinBitmap(kEventIcons), LoadSkinBitmap(kParkingIcons));
  list->SetIconOffset(4, 0);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel sees the keys before the list, as the main window's shortcuts must win.
  list->installEventFilter(this);
  connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) { OnRowSelected(list, row); });
  connect(list, &QAbstractItemView::doubleClicked, this,
          [this, list](const QModelIndex& index) { OnRowOpened(list, index.row()); });
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
    const int row = list->indexAt(at).row();
    if (list != visible_ || !RowHasText(row)) return;
    const QPoint global = list->viewport()->mapToGlobal(at);
    host_->OpenRowMenu(row, global.x(), global.y());
  });
  return list;
}

CIconListBox* CRecListDlg::List(int id) const {
  if (id == kRecListShortId) return short_;
  if (id == kRecListScrolledId) return scrolled_;
  return nullptr;
}

int CRecListDlg::RowCount() const { return visible_->count(); }

int CRecListDlg::LoadRecordings() {
  if (loading_) return static_cast<int>(host_->RecordingTable().size());
  const QScopedValueRollback busy(loading_, true);
  // The scan waits on the card and on store files that other programs may hold locked; it runs
  // beside the user-interface thread, which goes on painting and swallowing keys meanwhile. The
  // rows are made there too, so the new list appears soon after the scan ends.
  const FillInputs inputs = Inputs(host_->AscendingOrder());
  CRecordingCatalogue catalogue(host_->CardFolder());
  PreparedRows rows;
  QEventLoop loop;
  const bool noFolder = host_->CardFolder().empty();  // a scan would tidy the working folder
  std::thread worker([&catalogue, &rows, &inputs, &loop, noFolder] {
    if (!noFolder) catalogue.LoadRecordings();
    rows = PrepareRows(catalogue.Table(), inputs);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  host_->SetRecordingTable(catalogue.TakeTable());
  // Taking the table may have changed what the rows depend on (the open recording, say).
  if (Inputs(host_->AscendingOrder()) == inputs)
    ShowRows(std::move(rows));
  else
    FillList(host_->AscendingOrder());
  return static_cast<int>(host_->RecordingTable().size());
}

CRecListDlg::FillInputs CRecListDlg::Inputs(bool ascending) const {
  return {{host_->KindListed(kKindNormal), host_->KindListed(kKindEvent), host_->KindListed(kKindParking)},
          ascending,
          host_->CurrentEntry(),
          context_.languageIndex,
          host_->TimeOffsetSeconds()};
}

CRecListDlg::PreparedRows CRecListDlg::PrepareRows(std::span<const RecEntry> table, const FillInputs& inputs) {
  RecListFill fill = FillRecList(table, inputs.kindListed, inputs.ascending, inputs.currentEntry, inputs.languageIndex,
                                 inputs.timeOffset);
  PreparedRows rows;
  rows.listId = fill.listId;
  rows.items.reserve(fill.rows.size());
  for (const RecListRow& row : fill.rows) rows.items.emplace_back(MakeRowItem(ToQString(row.text), row.data));
  rows.indexList = std::move(fill.indexList);
  rows.selectedPosition = fill.selectedPosition;
  return rows;
}

void CRecListDlg::ClearLists() {
  const QScopedValueRollback quiet(quiet_, true);
  short_->clear();
  scrolled_->clear();
}

void CRecListDlg::FillList(bool ascending) { ShowRows(PrepareRows(host_->RecordingTable(), Inputs(ascending))); }

void CRecListDlg::ShowRows(PreparedRows rows) {
  short_->hide();
  scrolledFrame_->hide();
  ClearLists();
  visible_ = List(rows.listId);
  {
    const QScopedValueRollback quiet(quiet_, true);
    for (auto& item : rows.items) visible_->addItem(item.release());
  }
  host_->SetIndexList(rows.indexList, rows.selectedPosition);
  if (visible_ == short_)
    short_->show();
  else
    scrolledFrame_->show();
}

void CRecListDlg::ShowNothing() {
  ClearLists();
  const QScopedValueRollback quiet(quiet_, true);
  visible_->addItem(MakeRowItem(QString(), kRowEmpty));
}

void CRecListDlg::SetSelection(int row) {
  const QScopedValueRollback quiet(quiet_, true);
  if (row < 0 || row >= visible_->count()) {
    visible_->setCurrentItem(nullptr);
    visible_->clearSelection();
    return;
  }
  visible_->setCurrentRow(row);
  visible_->scrollToItem(visible_->item(row));
}

void CRecListDlg::SetItemData(int row, int data) {
  QListWidgetItem* item = visible_->item(row);
  if (!item) return;
  item->setData(Qt::UserRole, data);
  // At once: the controller goes on to open a file, which keeps the thread busy for a while.
  visible_->viewport()->repaint(visible_->visualItemRect(item));
}

bool CRecListDlg::RowHasText(int row) const {
  const QListWidgetItem* item = visible_->item(row);
  return item && !item->text().isEmpty();
}

void CRecListDlg::OnRowSelected(CIconListBox* list, int row) {
  if (quiet_ || list != visible_ || !RowHasText(row)) return;
  host_->HighlightRow(row);
}

void CRecListDlg::OnRowOpened(CIconListBox* list, int row) {
  if (list != visible_ || !RowHasText(row)) return;
  host_->SelectRecording(row);
}

CRecListDlg::KeyUse CRecListDlg::HandleKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QList<QListWidgetItem*> selected = visible_->selectedItems();
      const int row = selected.isEmpty() ? -1 : visible_->row(selected.front());
      if (row != host_->SelectedPosition()) {
        if (RowHasText(row)) host_->SelectRecording(row);
      } else if (row >= 0) {
        host_->EnterOnOpenRow();
      }
      visible_->setFocus();
      return KeyUse::UsedUp;
    }
    case Qt::Key_Escape:
      host_->EscapeFullScreen();
      return KeyUse::UsedUp;
    case Qt::Key_Space:
      host_->PlayOrPause();
      return KeyUse::PassOn;
    case Qt::Key_1:
    case Qt::Key_2:
      // The digit goes on to the list afterwards, like any other character.
      host_->ToggleMirror(event.key() == Qt::Key_1 ? 1 : 2);
      return KeyUse::PassOn;
    default:
      return KeyUse::NotOurs;
  }
}

bool CRecListDlg::eventFilter(QObject* watched, QEvent* event) {
  // The list accepts the keys it is passed on (Space, digits), so they do not come up to the
  // panel a second time.
  if (event->type() == QEvent::KeyPress && (watched == short_ || watched == scrolled_) &&
      HandleKey(*static_cast<QKeyEvent*>(event)) == KeyUse::UsedUp) {
    return true;
  }
  return CWndBase::eventFilter(watched, event);
}

void CRecListDlg::keyPressEvent(QKeyEvent* event) {
  // A key of the panel's own ends here: the main window must not act on it a second time.
  if (HandleKey(*event) == KeyUse::NotOurs) CWndBase::keyPressEvent(event);
}

}  // namespace vizo
