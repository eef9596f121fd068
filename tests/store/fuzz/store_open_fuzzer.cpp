// Writes arbitrary bytes as a folder's store file and opens a recording's store on it as
// the viewer does, then changes it: damaged files must be set aside, never crash or hang.
//
// Each input is a file written, checked, perhaps backed up and created anew, with several
// commits: on a disk every commit waits for its syncs, which held the fuzzer to a few dozen
// runs a second. The card therefore lives in shared memory (a tmpfs, where a sync costs
// nothing) when the machine has it, and the folder is emptied rather than made again.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "StoreFuzzCard.h"
#include "catalogue/RecordingName.h"
#include "store/RecordingStore.h"

namespace {

namespace fs = std::filesystem;

fs::path FuzzCard() {
  std::error_code error;
  const fs::path shared("/dev/shm");
  const fs::path parent = fs::is_directory(shared, error) ? shared : fs::temp_directory_path();
  const fs::path card = parent / ("vizo-store-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(card, error);
  fs::create_directories(card);
  return card;
}

// Removes the store, its journal and backups of the run before.
void EmptyFolder(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    fs::remove_all(it->path(), error);
}

struct Card {
  fs::path folder = FuzzCard();
  ~Card() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Card card;
  static const auto entry = vizo::MakeRecEntry("", vizo::fuzz::kFuzzRecording);
  EmptyFolder(card.folder);
  std::ofstream(card.folder / "info", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  vizo::CRecordingStore store;
  store.SetStoreAccess({.lockWait = std::chrono::milliseconds(0)});
  store.LoadStore(card.folder.string() + "/", entry->folderPrefix, entry->StoreKey(), vizo::fuzz::kFuzzSeconds);
  store.AddBookmark(3);
  store.UpdateMemo("memo");
  store.RemoveBookmark(3);
  store.Close();
  return 0;
}
