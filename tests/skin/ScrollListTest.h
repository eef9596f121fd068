/*
 * Checks scroll bars, list items, tooltips and edits; Qt Test calls a slot ending in _data first,
 * then runs its partner once for each row.
 */
#pragma once
#include <QObject>

namespace vizo::test {

class ScrollListTest : public QObject {
  Q_OBJECT
 private slots:
  void thumbGeometry_data();
  void thumbGeometry();
  void shortBarSplitsBetweenArrows();
  void arrowRepeatRules();
  void upArrowStopsAtMinimum();
  void thumbDragStopsAtTheEnd();
  void frameDrivesTheList();
  void itemText_data();
  void itemText();
  void iconIndexAndColours_data();
  void iconIndexAndColours();
  void itemDrawing();
  void colourToolTip();
  void editNotifies();
};

}  // namespace vizo::test
