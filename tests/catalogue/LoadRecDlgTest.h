/*
 * Qt Test runs the private slots in declaration order, and nothingFound once per data row.
 */
#pragma once
#include <QObject>

namespace vizo::test {

class LoadRecDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void foundClosesByItself();
  void nothingFound_data();
  void nothingFound();
  void keysWaitForTheScan();
  void slowScanKeepsPainting();
  void bigCard();
};

}  // namespace vizo::test
