#include "playback/GraphDlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/ControlNotify.h"
#include "platform/QtText.h"
#include "playback/PlaybackController.h"
#include "skin/ColorToolTip.h"
#include "skin/MsgBoxDlg.h"
#include "skin/xSkinButton.h"
#include "texts/WindowTexts.h"

namespace vizo {

namespace {
const QColor kStripBack(41, 41, 41);
const QColor kSpeedPen(60, 120, 40);
const QColor kGLevelPen(140, 40, 10);
const QColor kTipBack(51, 51, 51);
constexpr int kMarkerSkin[] = {2195, 2196, 2196, 0, 2197};
constexpr int kClearMarkerSkin[] = {2204, 2205, 2205, 0, 2206};
constexpr int kBoxWidth = 364, kBoxHeight = 150;
constexpr int kBoxGap = 12;  // between the pointer and the box's lower edge

void DrawPolyline(QPainter& painter, const std::vector<GraphPoint>& points, const QColor& color) {
  if (points.empty()) return;
  QPolygon line;
  line.reserve(static_cast<qsizetype>(points.size()));
  for (const GraphPoint& p : points) line << QPoint(p.x, p.y);
  painter.setPen(QPen(color, 1));
  painter.drawPolyline(line);
}
}  // namespace

CGraphDlg::CGraphDlg(QWidget* mainWindow, CPlaybackController& controller, const SkinContext& context)
    : CWndBase(mainWindow, Kind::Child), controller_(controller), context_(context) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A press on the free strip moves the main window, as its own background does.
  SetClientIsCaption(true);
  tip_ = new CColorToolTip(this);
  tip_->Create(kTipWidth, kTipHeight);
  tip_->SetColors(kTipBack, Qt::white, Qt::black);
  tip_->SetTipFont(context_.Font(FontRole::Normal));
  tip_->SetDisplayTime(kTipDisplayMs);
}

void CGraphDlg::SetupGraph(const SensorTrack& track, const std::vector<int>& timeline,
                           const std::vector<std::uint8_t>& bookmarkFlags) {
  ++generation_;
  duration_ = controller_.Duration();
  series_ = MakeGraphSeries(track, timeline, duration_);
  ClearMarkers();
  slots_ = MarkerSlots(duration_, timeline, !bookmarkFlags.empty());
  for (const MarkerSlot& slot : slots_) {
    const std::size_t i = static_cast<std::size_t>(slot.second);
    const bool flagged = i < bookmarkFlags.size() && bookmarkFlags[i] == 1;
    markers_.push_back({slot, MakeMarker(slot, true, flagged), MakeMarker(slot, false, !flagged)});
  }
  update();
}

CxSkinButton* CGraphDlg::MakeMarker(const MarkerSlot& slot, bool set, bool visible) {
  // Both buttons of a slot carry its id; only one of them shows at a time.
  auto* marker = new CxSkinButton(this, slot.id);
  const int* skin = set ? kMarkerSkin : kClearMarkerSkin;
  marker->SetSkin(skin[0], skin[1], skin[2], skin[3], skin[4]);
  marker->move(slot.left, 0);
  marker->setCursor(Qt::PointingHandCursor);
  marker->setFocusPolicy(Qt::NoFocus);  // keys stay with the main window's rules
  marker->setVisible(visible);
  return marker;
}

void CGraphDlg::ClearMarkers() {
  tip_->Hide();
  tipId_ = 0;
  // Later, not now: a setup may come while a marker's own click is still being answered.
  for (const Slot& slot : markers_) {
    for (CxSkinButton* button : {slot.set, slot.clear}) {
      button->hide();
      button->deleteLater();
    }
  }
  markers_.clear();
}

const CGraphDlg::Slot* CGraphDlg::FindSlot(int id) const {
  for (const Slot& slot : markers_) {
    if (slot.place.id == id) return &slot;
  }
  return nullptr;
}

CxSkinButton* CGraphDlg::SetMarker(int id) const {
  const Slot* slot = FindSlot(id);
  return slot ? slot->set : nullptr;
}

CxSkinButton* CGraphDlg::ClearMarker(int id) const {
  const Slot* slot = FindSlot(id);
  return slot ? slot->clear : nullptr;
}

void CGraphDlg::OnCommand(int id) {
  const Slot* slot = FindSlot(id);
  if (!slot) return;
  tip_->Hide();
  const int second = slot->place.second;
  const bool bookmarked = !slot->set->isHidden();
  const int generation = generation_;
  const bool wasRunning = controller_.Playing();
  controller_.SeekToSecond(second);  // pauses

  const BookmarkQuestions& q = kBookmarkQuestions;
  const int lang = context_.languageIndex;
  const std::string_view question = bookmarked ? q.remove.in(lang) : q.create.in(lang);
  const bool yes = Ask(MarkerQuestion(second, PercentMode(duration_), question));
  // The recording may have changed while the box was open; then the answer has no marker.
  if (yes && generation == generation_) {
    if (const Slot* now = FindSlot(id)) {
      // A change the store refused (a read-only or pulled card, a locked file) leaves the
      // marker as it was.
      if (controller_.SetBookmark(second, !bookmarked)) {
        now->set->setVisible(!bookmarked);
        now->clear->setVisible(bookmarked);
      }
    }
  }
  if (wasRunning) controller_.Play();
}

bool CGraphDlg::Ask(const std::string& message) {
  CMsgBoxDlg box(parentWidget(), context_);
  box.SetType(CMsgBoxDlg::kTypeYesNo);
  // A question with a line break fills the box's two lines.
  const QString text = ToQString(message);
  const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
  box.SetText1(lineBreak < 0 ? text : text.left(lineBreak));
  if (lineBreak >= 0) box.SetText2(text.mid(lineBreak + 1));
  // Above the pointer and the strip, so the marker stays in sight, centred on the pointer and
  // kept on the screen.
  const QPoint pointer = QCursor::pos();
  const int bottom = std::min(pointer.y() - kBoxGap, mapToGlobal(QPoint(0, 0)).y() - kBoxGap / 2);
  QRect place(pointer.x() - kBoxWidth / 2, bottom - kBoxHeight, kBoxWidth, kBoxHeight);
  if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
    const QRect area = screen->availableGeometry();
    place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - kBoxWidth)));
    place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - kBoxHeight)));
  }
  box.SetPosition(place);
  return box.DoModal() == CMsgBoxDlg::kResultFirst;
}

void CGraphDlg::OnControlNotify(int msg, int id) {
  if (msg == kNotifyButtonHover && IsMarkerId(id, duration_)) {
    const QPoint pointer = QCursor::pos();
    tipId_ = id;
    tip_->Show(ToQString(MarkerLabel(MarkerSecond(id), PercentMode(duration_))), pointer.x(), pointer.y() - 8);
  } else if (msg == kNotifyButtonNormal && id == tipId_) {
    // Every marker reports its normal face when it repaints; only the one the tip names hides it.
    tip_->Hide();
    tipId_ = 0;
  }
}

void CGraphDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kStripBack);
  DrawPolyline(painter, series_.speed, kSpeedPen);
  DrawPolyline(painter, series_.gLevel, kGLevelPen);
}

void CGraphDlg::hideEvent(QHideEvent* event) {
  tip_->Hide();  // a window of its own: it would outlive the strip on the screen
  CWndBase::hideEvent(event);
}

}  // namespace vizo
