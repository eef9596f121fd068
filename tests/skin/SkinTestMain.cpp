// Runs every test class of the skinned controls in one process.

#include "ArtTest.h"
#include "ButtonTest.h"
#include "MsgBoxTest.h"
#include "ScrollListTest.h"
#include "SliderTest.h"

#include <QApplication>
#include <QTest>

// The application object must exist before any widget is made. Each class gets its own qExec run
// with the same arguments.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failures = 0;
  vizo::test::ArtTest art;
  vizo::test::ButtonTest button;
  vizo::test::SliderTest slider;
  vizo::test::MsgBoxTest msgBox;
  vizo::test::ScrollListTest scrollList;
  for (QObject* test : std::initializer_list<QObject*>{&art, &button, &slider, &msgBox, &scrollList}) {
    failures += QTest::qExec(test, argc, argv);
  }
  // The sum is not returned itself, because an exit status of 8 bits would turn 256 failures into
  // 0.
  return failures == 0 ? 0 : 1;
}
