// Runs the list panel and loading dialog tests in one process, with a home of its own.

#include "LoadRecDlgTest.h"
#include "RecListPanelTest.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>

int main(int argc, char** argv) {
  const vizo::test::TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.path().c_str(), 1);
  QApplication app(argc, argv);
  int failures = 0;
  vizo::test::RecListPanelTest panel;
  vizo::test::LoadRecDlgTest loading;
  for (QObject* test : std::initializer_list<QObject*>{&panel, &loading}) failures += QTest::qExec(test, argc, argv);
  return failures == 0 ? 0 : 1;
}
