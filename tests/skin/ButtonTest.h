#pragma once
#include <QObject>

namespace vizo::test {

class ButtonTest : public QObject {
  Q_OBJECT
 private slots:
  void kindFromStyle_data();
  void kindFromStyle();
  void hoverPressAndLeaveSendTheirMessages();
  void onlyNormalImageNeverSendsHover();
  void doubleClickGivesTwoCommands();
  void dragOffCancels();
  void checkBoxToggles();
  void radioGroupUnchecksOnlyItsGroup();
  void maskShapesTheButton();
  void eachStateShowsItsPicture_data();
  void eachStateShowsItsPicture();
  void newPicturesReplaceThoseShown();
  void regionFromMaskExcludesWhite();
};

}  // namespace vizo::test
