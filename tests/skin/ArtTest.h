/*
 * Declares the Qt Test slots that check skin pictures for size, transparency and content, and the
 * gallery.
 */
#pragma once
#include <QObject>

namespace vizo::test {

class ArtTest : public QObject {
  Q_OBJECT
 private slots:
  void everyLaidOutPictureExistsAtItsSize_data();
  void everyLaidOutPictureExistsAtItsSize();
  void logosHaveAlpha();
  void gaugeNeedleMoves();
  void unusedIdsAreNotMade();
  void galleryShowsTheMainWindow();
};

}  // namespace vizo::test
