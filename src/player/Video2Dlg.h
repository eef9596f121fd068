#pragma once
// The rear camera's window beside the main window's video: normal size over the video's corner,
// collapsed to a bar, or enlarged three times beside the main window, docked or floating.

#include "platform/WndBase.h"
#include "skin/SkinContext.h"

namespace vizo {

class COrvVideoView;
class CxSkinButton;
class IVideoWindowHost;

class CVideo2Dlg : public CWndBase {
  Q_OBJECT
 public:
  enum Id { kEnlarge = 1066, kCollapse = 1067, kExpand = 1068, kLock = 1069, kUnlock = 1044, kCaption = 1045 };

  CVideo2Dlg(QWidget* owner, IVideoWindowHost& host, const SkinContext& context, const QString& cameraCaption,
             const QString& enlargeTip);

  COrvVideoView* View() const { return view_; }
  void SetCameraCaption(const QString& caption);
  // Lays itself out for its state and shows.
  void ShowWindow();
  // Puts a docked window back beside the main window after the main window moved.
  void FollowMainWindow();

  bool Expanded() const { return expanded_; }
  bool Enlarged() const { return enlarged_; }
  bool Docked() const { return docked_; }

  void OnCommand(int id) override;
  void OnControlNotify(int msg, int id) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QRect PlaceFor(const QRect& main) const;
  void LayOut();
  void Reshow();

  IVideoWindowHost& host_;
  COrvVideoView* view_;
  QPixmap normalBackground_;
  QPixmap enlargedBackground_;
  bool expanded_ = true;
  bool enlarged_ = false;
  bool docked_ = true;
};

}  // namespace vizo
