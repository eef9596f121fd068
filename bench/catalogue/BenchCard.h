#pragma once
// A large card laid out like the camera's, and the timing helpers the catalogue benchmarks share.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/NumText.h"
#include "store/CppSQLite3DB.h"
#include "store/StoreSchema.h"
#include "support/TempDir.h"

namespace vizo::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// DCIM/<folder>/<recordings>, each folder with a store holding a memo row for every recording,
// a few bookmarks and some rows of vanished files.
inline void MakeCard(const test::TempDir& card, int recordings, int folders) {
  const int perFolder = recordings / folders;
  for (int f = 0; f < folders; ++f) {
    const std::string folder = "DCIM/" + FormatInt(100 + f) + "VIZO";
    CppSQLite3DB db;
    card.WriteFile(folder + "/.keep");
    db.open(card.path() / folder / "info");
    db.execQuery(store::kBegin);
    db.execQuery(store::kCreateBookmarkTable);
    db.execQuery(store::kCreateMemoTable);
    for (int i = 0; i < perFolder; ++i) {
      const int n = f * perFolder + i;
      const std::string stamp = "2026" + FormatInt(1 + n / 2000 % 12, 2) + FormatInt(1 + n / 80 % 25, 2) + "_" +
                                FormatInt(n / 3600 % 24, 2) + FormatInt(n / 60 % 60, 2) + FormatInt(n % 60, 2);
      const std::string name = stamp + (n % 7 == 0 ? "_EF.mp4" : "_IF.mp4");
      card.WriteFile(folder + "/" + name);
      const std::u16string id = store::RecIdText(std::stod(stamp.substr(2, 6) + stamp.substr(9, 6)));
      db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES (?1, 'memo', '1')", {id});
      if (i % 10 == 0) db.execQuery(u"INSERT INTO tramsol_tbl_rec_bookmark VALUES (?1, '010', '1')", {id});
    }
    for (int gone = 0; gone < 5; ++gone) {
      db.execQuery(u"INSERT INTO tramsol_tbl_rec_memo VALUES ('990101000000', 'stale', '1')");
    }
    db.execQuery(store::kCommit);
  }
}

}  // namespace vizo::bench
