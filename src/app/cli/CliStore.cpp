// vizoviewer-cli scan | memo | bookmarks: the card scan and the bookmark and memo store.

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/CliCommands.h"
#include "catalogue/RecordingCatalogue.h"
#include "catalogue/RecordingName.h"
#include "platform/NumText.h"
#include "store/RecordingStore.h"

namespace vizo::cli {
namespace {

// The card folder as the viewer holds it: an existing folder, ending with '/'.
std::string CardFolder(const std::string& card) {
  std::error_code error;
  if (!std::filesystem::is_directory(card, error)) throw CliError(kExitUsage, "card folder not found: " + card);
  return card.back() == '/' ? card : card + "/";
}

struct OpenedRecording {
  std::string card;
  RecEntry entry;
  CRecordingStore store;
};

// Builds the entry of the recording at relPath by its name alone and runs the store phase
// of opening it.
std::unique_ptr<OpenedRecording> OpenRecording(const std::string& card, const std::string& relPath, int duration) {
  auto opened = std::make_unique<OpenedRecording>();
  opened->card = CardFolder(card);
  const std::filesystem::path rel = std::filesystem::path(relPath).lexically_normal();
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
    throw CliError(kExitUsage, "the recording path must lie inside the card folder: " + relPath);
  }
  std::string subPath = rel.parent_path().generic_string();
  auto entry = MakeRecEntry(subPath, rel.filename().string());
  if (!entry) throw CliError(kExitUsage, "not a recording name: " + rel.filename().string());
  opened->entry = *entry;
  opened->store.LoadStore(opened->card, opened->entry, duration);
  if (!opened->store.IsOpen()) {
    throw CliError(kExitFailed, "cannot open the store file in " + opened->card + opened->entry.folderPrefix);
  }
  return opened;
}

int RunScan(const std::string& card) {
  CRecordingCatalogue catalogue(CardFolder(card));
  catalogue.LoadRecordings();
  for (const std::string& folder : catalogue.UnreadFolders()) {
    if (folder.empty()) throw CliError(kExitUsage, "cannot read the card folder " + card);
    std::cerr << "vizoviewer-cli: cannot read the folder " << folder
              << " completely; its recordings may be missing and its store was left alone\n";
  }
  for (const RecEntry& entry : catalogue.Table()) {
    std::cout << FormatFixed(entry.recId, 0, 12) << '\t' << static_cast<int>(entry.kind) << '\t' << entry.folderPrefix
              << '\t' << entry.baseName << '\t' << entry.extension << '\n';
  }
  return kExitOk;
}

}  // namespace

void RegisterStoreCommands(CLI::App& app, CliSelection& selection) {
  {
    auto card = std::make_shared<std::string>();
    CLI::App* scan = app.add_subcommand(
        "scan",
        "Scan a card as the viewer does (stamp and sweep the stores, remove empty folders) and print the "
        "recording table: RecId, kind, folder prefix, base name, extension, tab-separated");
    scan->add_option("CARD", *card, "The card folder")->required();
    scan->callback([&selection, card] { selection.run = [card] { return RunScan(*card); }; });
  }
  {
    struct Args {
      std::string card, relPath, text;
      bool set = false;
    };
    auto args = std::make_shared<Args>();
    CLI::App* memo = app.add_subcommand(
        "memo", "Open a recording's memo as the viewer does, optionally change it, and print the memo shown");
    memo->add_option("CARD", args->card, "The card folder")->required();
    memo->add_option("RELPATH", args->relPath, "The recording file, relative to CARD")->required();
    CLI::Option* set = memo->add_option("--set", args->text, "Store TEXT as the recording's memo");
    memo->callback([&selection, args, set] {
      args->set = set->count() > 0;
      selection.run = [args] {
        auto opened = OpenRecording(args->card, args->relPath, 0);
        if (args->set && !opened->store.UpdateMemo(args->text)) throw CliError(kExitFailed, "the memo was not stored");
        std::cout << opened->store.Memo() << '\n';
        return kExitOk;
      };
    });
  }
  {
    struct Args {
      std::string card, relPath;
      int duration = 0;
      std::vector<int> adds, removes;
      std::vector<std::pair<bool, int>> steps;  // (add?, second) in command-line order
    };
    auto args = std::make_shared<Args>();
    CLI::App* bookmarks = app.add_subcommand(
        "bookmarks",
        "Open a recording's bookmarks as the viewer does, add and remove seconds in the order given, and "
        "print the bookmarked seconds");
    bookmarks->add_option("CARD", args->card, "The card folder")->required();
    bookmarks->add_option("RELPATH", args->relPath, "The recording file, relative to CARD")->required();
    bookmarks->add_option("--duration", args->duration, "Recording length in seconds (0: percent mode)")
        ->check(CLI::NonNegativeNumber);
    CLI::Option* add = bookmarks->add_option("--add", args->adds, "Bookmark second N")->check(CLI::NonNegativeNumber);
    CLI::Option* remove = bookmarks->add_option("--remove", args->removes, "Remove the bookmark at second N")
                              ->check(CLI::NonNegativeNumber);
    bookmarks->callback([&selection, args, bookmarks, add, remove] {
      std::size_t nextAdd = 0, nextRemove = 0;
      for (CLI::Option* option : bookmarks->parse_order()) {
        if (option == add) args->steps.emplace_back(true, args->adds.at(nextAdd++));
        if (option == remove) args->steps.emplace_back(false, args->removes.at(nextRemove++));
      }
      selection.run = [args] {
        auto opened = OpenRecording(args->card, args->relPath, args->duration);
        int result = kExitOk;
        for (const auto& [isAdd, second] : args->steps) {
          const int ok = isAdd ? opened->store.AddBookmark(second) : opened->store.RemoveBookmark(second);
          if (!ok) {
            std::cerr << "vizoviewer-cli: " << (isAdd ? "adding" : "removing") << " the bookmark at second " << second
                      << " failed\n";
            result = kExitFailed;
          }
        }
        const auto& flags = opened->store.BookmarkFlags();
        for (std::size_t second = 0; second < flags.size(); ++second) {
          if (flags[second]) std::cout << second << '\n';
        }
        return result;
      };
    });
  }
}

}  // namespace vizo::cli
