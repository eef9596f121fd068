/*
 * Slots ending in _data supply the rows for the slot of the same name, which Qt Test then runs
 * once per row; the others run once each.
 */
#pragma once
#include <QObject>

namespace vizo::test {

class RecListPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void rowsInEveryLanguage_data();
  void rowsInEveryLanguage();
  void listChoice_data();
  void listChoice();
  void orderAndIndexList_data();
  void orderAndIndexList();
  void playingRowIsWhiteAfterRefill();
  void keys_data();
  void keys();
  void digitGoesOnToTheList();
  void clicksOnRows();
  void emptyRowCannotBeChosen();
  void selectionAndItemDataFromTheHost();
  void loadsACard();
};

}  // namespace vizo::test
