// From "card folder chosen" to "list shown": the list panel's LoadRecordings (scan on a worker
// thread, table handed over, rows filled, laid out and painted) against the bare catalogue scan
// of the same card, in the same run, round by round.
//   bench_list [RECORDINGS] [FOLDERS] [ROUNDS]     (defaults 10000 100 9)
// Prints median, least and greatest wall time of both, and the process CPU time, which other
// programs on a busy machine disturb far less than the wall time.

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "BenchCard.h"
#include "catalogue/RecListDlg.h"
#include "catalogue/RecordingCatalogue.h"
#include "support/FakeRecListHost.h"

using vizo::bench::Clock;
using vizo::bench::Median;
using vizo::bench::Seconds;

namespace {

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU time of the calling thread: for the panel, the work the user-interface thread does itself
// while the scan runs beside it.
double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Times {
  std::vector<double> wall, cpu, uiCpu;

  template <typename Work>
  void Measure(Work&& work) {
    const double cpuStart = CpuSeconds(), uiStart = ThreadCpuSeconds();
    const auto start = Clock::now();
    work();
    wall.push_back(Seconds(start));
    cpu.push_back(CpuSeconds() - cpuStart);
    uiCpu.push_back(ThreadCpuSeconds() - uiStart);
  }
  void Print(const char* what) const {
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    std::printf("%-17s wall median %7.1f ms (least %7.1f, greatest %7.1f)   cpu %7.1f ms, of it this thread %6.1f ms\n",
                what, Median(wall) * 1e3, *low * 1e3, *high * 1e3, Median(cpu) * 1e3, Median(uiCpu) * 1e3);
  }
};

double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
  const int recordings = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 100;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  vizo::test::TempDir card;
  vizo::bench::MakeCard(card, recordings, folders);
  vizo::test::CFakeRecListHost host;
  host.cardFolder = card.card();
  host.ascending = false;  // newest first, as the viewer starts
  QWidget main;
  main.resize(1024, 600);
  auto* panel = new vizo::CRecListDlg(&main, &host, vizo::SkinContext{});
  panel->move(819, 73);
  main.show();
  // One round of each first: file system caches, allocator, glyph cache.
  vizo::CRecordingCatalogue(card.card()).LoadRecordings();
  panel->LoadRecordings();
  QApplication::processEvents();

  Times scan, handedOff, shown, list;
  std::vector<double> ratios;
  int count = 0;
  for (int round = 0; round < rounds; ++round) {
    scan.Measure([&] { vizo::CRecordingCatalogue(card.card()).LoadRecordings(); });
    // The same scan on a thread of its own while this one waits in an event loop, as the panel
    // runs it: what the hand-over costs, without any list.
    handedOff.Measure([&] {
      QEventLoop loop;
      std::thread worker([&] {
        vizo::CRecordingCatalogue(card.card()).LoadRecordings();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
      });
      loop.exec();
      worker.join();
    });
    shown.Measure([&] {
      count = panel->LoadRecordings();
      QApplication::processEvents();  // the list's deferred layout
      panel->repaint();               // and its first picture
    });
    ratios.push_back(shown.wall.back() / scan.wall.back());
    list.Measure([&] {
      panel->FillList(host.ascending);
      QApplication::processEvents();
      panel->repaint();
    });
  }
  std::printf("card: %d recordings in %d folders with stores (%d listed), %d rounds\n", recordings, folders, count,
              rounds);
  scan.Print("scan alone:");
  handedOff.Print("scan on a thread:");
  shown.Print("chosen->shown:");
  list.Print("refill alone:");
  // The goal: the list adds at most 20 % to the scan. On a busy machine the wall times of single
  // rounds swing by more than that; the user-interface thread's own work is the list's cost.
  std::printf(
      "chosen->shown / scan: %.2fx (median of the rounds' ratios), %.2fx (least times), %.2fx (medians);"
      " / scan on a thread: %.2fx (medians)\n",
      Median(ratios), Least(shown.wall) / Least(scan.wall), Median(shown.wall) / Median(scan.wall),
      Median(shown.wall) / Median(handedOff.wall));
  std::printf(
      "user-interface thread's own work: %.1f ms = %.1f %% of the median scan, %.1f %% of the least"
      " (goal <= 20 %%)\n",
      Median(shown.uiCpu) * 1e3, Median(shown.uiCpu) / Median(scan.wall) * 100,
      Median(shown.uiCpu) / Least(scan.wall) * 100);
  return 0;
}
