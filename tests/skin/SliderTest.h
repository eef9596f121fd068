/*
 * Checks a slider's arithmetic, clicks, drags and notifications; a _data slot must keep the name
 * of the slot it feeds.
 */
#pragma once
#include <QObject>

namespace vizo::test {

class SliderTest : public QObject {
  Q_OBJECT
 private slots:
  void pixelArithmetic_data();
  void pixelArithmetic();
  void clickJumps_data();
  void clickJumps();
  void dragFollowsAndStopsAtEnds();
  void setPosWhileHeldIsIgnored();
  void releaseWithoutChangeSendsNoCommit();
  void limitsClampThePosition();
  void hoverAndLeave();
};

}  // namespace vizo::test
