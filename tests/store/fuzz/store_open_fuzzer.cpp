// Writes arbitrary bytes as a folder's store file and opens a recording's store on it as
// the viewer does, then changes it: damaged files must be set aside, never crash or hang.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/RecordingName.h"
#include "store/RecordingStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path card = fs::temp_directory_path() / ("vizo-store-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(card);
  fs::create_directories(card);
  std::ofstream(card / "info", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  vizo::CRecordingStore store;
  store.SetStoreAccess({.lockWait = std::chrono::milliseconds(0)});
  const auto entry = vizo::MakeRecEntry("", "20130101_120000_IF.mp4");
  store.LoadStore(card.string() + "/", entry->folderPrefix, entry->StoreKey(), 30);
  store.AddBookmark(3);
  store.UpdateMemo("memo");
  store.RemoveBookmark(3);
  store.Close();
  return 0;
}
