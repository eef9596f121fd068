// Scan of a large card against a bare directory walk of the same card.
//   bench_scan [RECORDINGS] [FOLDERS] [ROUNDS]     (defaults 10000 100 5)
// Prints the median times and the ratio scan / walk.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/RecordingCatalogue.h"
#include "platform/NumText.h"
#include "store/CppSQLite3DB.h"
#include "store/StoreSchema.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A card laid out like the camera's: DCIM/<folder>/<recordings>, each folder with a store
// holding a memo row for every recording, a few bookmarks and some rows of vanished files.
void MakeCard(const vizo::test::TempDir& card, int recordings, int folders) {
  const int perFolder = recordings / folders;
  for (int f = 0; f < folders; ++f) {
    const std::string folder = "DCIM/" + vizo::FormatInt(100 + f) + "VIZO";
    vizo::CppSQLite3DB db;
    card.WriteFile(folder + "/.keep");
    db.open(card.path() / folder / "info");
    db.execQuery(vizo::store::kBegin);
    db.execQuery(vizo::store::kCreateBookmarkTable);
    db.execQuery(vizo::store::kCreateMemoTable);
    for (int i = 0; i < perFolder; ++i) {
      const int n = f * perFolder + i;
      const std::string stamp = "2026" + vizo::FormatInt(1 + n / 2000 % 12, 2) + vizo::FormatInt(1 + n / 80 % 25, 2) +
                                "_" + vizo::FormatInt(n / 3600 % 24, 2) + vizo::FormatInt(n / 60 % 60, 2) +
                                vizo::FormatInt(n % 60, 2);
      const std::string name = stamp + (n % 7 == 0 ? "_EF.mp4" : "_IF.mp4");
      card.WriteFile(folder + "/" + name);
      const std::u16string id = vizo::store::RecIdText(std::stod(stamp.substr(2, 6) + stamp.substr(9, 6)));
      db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES (?1, 'memo', '1')", {id});
      if (i % 10 == 0) db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES (?1, '010', '1')", {id});
    }
    for (int gone = 0; gone < 5; ++gone) {
      db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('990101000000', 'stale', '1')");
    }
    db.execQuery(vizo::store::kCommit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int recordings = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 100;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  vizo::test::TempDir card;
  MakeCard(card, recordings, folders);
  const std::string walk = "find '" + card.path().string() + "' -type f > /dev/null";

  std::vector<double> walkTimes, scanTimes;
  int count = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    if (std::system(walk.c_str()) != 0) return 1;
    walkTimes.push_back(Seconds(start));

    start = Clock::now();
    vizo::CRecordingCatalogue catalogue(card.card());
    count = catalogue.LoadRecordings();
    scanTimes.push_back(Seconds(start));
  }
  const double walkTime = Median(walkTimes), scanTime = Median(scanTimes);
  std::printf("card: %d recordings in %d folders with stores (%d listed)\n", recordings, folders, count);
  std::printf("find -type f: %.1f ms   scan: %.1f ms   ratio scan/find: %.2fx (goal <= 5x)\n", walkTime * 1e3,
              scanTime * 1e3, scanTime / walkTime);
  return 0;
}
