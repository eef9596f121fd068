/*
 * Checks a message box through private slots, which Qt Test finds by introspection and runs in the
 * order they are declared here.
 */
#pragma once
#include <QObject>

namespace vizo::test {

class MsgBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void typeNeverSetClosesAtOnce();
  void resultsForEveryWayOfClosing_data();
  void resultsForEveryWayOfClosing();
  void customCaptionsAndLanguages();
  void buttonsByType_data();
  void buttonsByType();
  void compactBoxIgnoresKeysAndIsClosedFromOutside();
  void placedOverTheOwner();
  void aboutBoxLink();
};

}  // namespace vizo::test
