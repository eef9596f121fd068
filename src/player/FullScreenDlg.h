#pragma once
// The full-screen window: its own player on the open recording, the front or the rear camera
// over the whole screen below a line of key hints.

#include "platform/WndBase.h"
#include "player/MediaPlayer.h"
#include "skin/SkinContext.h"

namespace vizo {

class COrvVideoView;
class CSkinStatic;
class IVideoWindowHost;

class CFullScreenDlg : public CWndBase {
  Q_OBJECT
 public:
  static constexpr int kHintHeight = 40;

  // cameraNames: "Camera 1" and "Camera 2" in the UI language; hint: the key hint line.
  CFullScreenDlg(QWidget* owner, IVideoWindowHost& host, const SkinContext& context, const QString& camera1,
                 const QString& camera2, const QString& hint);
  ~CFullScreenDlg() override;

  CMediaPlayer& Player() { return player_; }
  COrvVideoView* FrontView() const { return front_; }
  COrvVideoView* RearView() const { return rear_; }
  bool ShowsFront() const;
  // Shows the other camera (the rear one only while a two-camera recording plays).
  void SwitchCamera();
  // Grows or shrinks the front view from the screen's corner (a held key or button and the wheel).
  void ZoomFrontView(int delta);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ShowCamera(bool front);

  IVideoWindowHost& host_;
  CMediaPlayer player_;
  COrvVideoView* front_;
  COrvVideoView* rear_;
  CSkinStatic* label_;
  CSkinStatic* hint_;
  QString camera1_, camera2_;
};

}  // namespace vizo
