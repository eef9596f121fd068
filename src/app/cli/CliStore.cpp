// vizoviewer-cli scan | memo | bookmarks | time-offset: the card scan, the bookmark and memo
// store, and the card's time offset.

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/CardTimeOffset.h"
#include "app/cli/CliCommands.h"
#include "catalogue/CameraNames.h"
#include "catalogue/RecordingCatalogue.h"
#include "catalogue/RecordingName.h"
#include "platform/AppPaths.h"
#include "platform/NumText.h"
#include "platform/RealPath.h"
#include "platform/RecordingLimits.h"
#include "store/RecordingStore.h"

namespace vizo::cli {
namespace {

// The option counts in seconds with fractions, so the store's default wait is converted to a
// double; 2500 ms would become 2.5.
constexpr double kDefaultLockWaitSeconds = std::chrono::duration<double>(CppSQLite3DB::kDefaultLockWait).count();

// The card folder as the viewer holds it: an existing folder, ending with '/'.
std::string CardFolder(const std::string& card) {
  // An empty argument is not a directory and throws here, so back() below always has a character
  // to read. The final '/' is required because OpenRecording appends relative paths by plain
  // concatenation: "/mnt/card" becomes "/mnt/card/".
  std::error_code error;
  if (!std::filesystem::is_directory(card, error)) throw CliError(kExitUsage, "card folder not found: " + card);
  return card.back() == '/' ? card : card + "/";
}

// How the commands treat the user while a store is busy: notices on standard error, and
// the wait for another program's lock bounded by --lock-wait.
StoreAccess CliStoreAccess(double lockWaitSeconds) {
  StoreAccess access;
  // Converted to whole milliseconds with the rest cut off: 1.5 gives 1500, and 0.0004 gives 0. The
  // option's limit of 3600 seconds keeps the product at 3,600,000 at most.
  access.lockWait = std::chrono::milliseconds(static_cast<long long>(lockWaitSeconds * 1000));
  access.notice = [](const std::string& text) { std::cerr << "vizoviewer-cli: " << text << '\n' << std::flush; };
  return access;
}

void AddLockWaitOption(CLI::App* command, double& seconds) {
  // The option keeps a reference to seconds, so the caller's variable must live until parsing is
  // done. It must also hold its default before this call, since capture_default_str records the
  // current value for the help text.
  command
      ->add_option("--lock-wait", seconds,
                   "Seconds to wait in all, per store operation, for another program that holds a store file")
      ->check(CLI::Range(0.0, 3600.0))
      ->capture_default_str();
}

// Whole seconds of a recording, with a message that says what was expected.
const CLI::Validator kSeconds(
    [](const std::string& text) -> std::string {
      // An empty result accepts the text, and anything else is the error message. Text that does
      // not convert to an int and numbers outside the range get the same message.
      int value = 0;
      if (CLI::detail::lexical_cast(text, value) && value >= 0 && value <= kMaxRecordingSeconds) return {};
      return "expected a whole number of seconds from 0 to " + std::to_string(kMaxRecordingSeconds) + ", not '" + text +
             "'";
    },
    "SECONDS");

const CLI::Validator kTimeOffset(
    [](const std::string& text) -> std::string {
      if (ParseTimeOffset(text)) return {};
      return "expected seconds or [+-]h:mm[:ss] within a day, not '" + text + "'";
    },
    "S");

// One recording as OpenRecording fills it: first the card folder, then the entry found below it,
// then the store, whose loading needs both.
struct OpenedRecording {
  std::string card;
  RecEntry entry;
  CRecordingStore store;
};

// Builds the entry of the recording at relPath by its name alone and runs the store phase
// of opening it.
std::unique_ptr<OpenedRecording> OpenRecording(const std::string& card, const std::string& relPath, int duration,
                                               double lockWaitSeconds) {
  auto opened = std::make_unique<OpenedRecording>();
  opened->card = CardFolder(card);
  // Normalizing first exposes a path that climbs out: "a/../../x" becomes "../x" and is refused,
  // while "a/../b" becomes "b" and may pass. The empty test must stay first, because begin() of an
  // empty path cannot be dereferenced.
  const std::filesystem::path rel = std::filesystem::path(relPath).lexically_normal();
  // The text first, then where the folder really leads: a linked folder may leave the card.
  if (rel.empty() || rel.is_absolute() || *rel.begin() == ".." ||
      !ResolvesInside(opened->card + rel.parent_path().string(), opened->card)) {
    throw CliError(kExitUsage, "the recording path must lie inside the card folder: " + relPath);
  }
  // Empty for a recording that lies directly in the card folder.
  std::string subPath = rel.parent_path().generic_string();
  // The folder is read as a scan reads it: a recording sharing its second with another
  // one of the folder may have a store key of its own.
  auto entry = CRecordingCatalogue::EntryInFolder(opened->card, subPath, rel.filename().string());
  if (!entry) throw CliError(kExitUsage, "not a recording name: " + rel.filename().string());
  opened->entry = *entry;
  // Set before LoadStore, so that the lock wait and the notices already apply while the store is
  // being opened.
  opened->store.SetStoreAccess(CliStoreAccess(lockWaitSeconds));
  opened->store.LoadStore(opened->card, opened->entry.folderPrefix, opened->entry.StoreKey(), duration);
  // LoadStore's outcome is read from the store's state, so callers receive only a recording whose
  // store is open.
  if (!opened->store.IsOpen()) {
    throw CliError(kExitFailed, "cannot open the memo and bookmarks of " + relPath + ": " + opened->store.LastError());
  }
  return opened;
}

std::string_view SideName(CameraSide side) {
  switch (side) {
    case CameraSide::Front:
      return "front";
    case CameraSide::Rear:
      return "rear";
    case CameraSide::Both:
      break;
  }
  return "both";
}

// Other cameras' lines (and every line when an offset is asked for) go on with the family, the
// cameras, the start moved by the offset ("" when unknown) and the rear file ("" without one).
std::string ScanLineTail(const RecEntry& entry, std::optional<int> timeOffset) {
  if (entry.family == CameraFamily::Vizo && !timeOffset) return {};
  const std::string start =
      entry.start == kNoStart ? std::string() : FormatWallClock(entry.start + timeOffset.value_or(0));
  return "\t" + std::string(FamilyName(entry.family)) + "\t" + std::string(SideName(entry.camera)) + "\t" + start +
         "\t" + LineField(entry.rearFile);
}

int RunScan(const std::string& card, double lockWaitSeconds, std::optional<int> timeOffset) {
  CRecordingCatalogue catalogue(CardFolder(card));
  catalogue.SetStoreAccess(CliStoreAccess(lockWaitSeconds));
  catalogue.LoadRecordings();
  for (const std::string& folder : catalogue.UnreadFolders()) {
    if (folder.empty()) throw CliError(kExitUsage, "cannot read the card folder " + card);
    std::cerr << "vizoviewer-cli: cannot read the folder " << folder
              << " completely; its recordings may be missing and its store was left alone\n";
  }
  for (const RecEntry& entry : catalogue.Table()) {
    std::cout << FormatFixed(entry.recId, 0, 12) << '\t' << static_cast<int>(entry.kind) << '\t'
              << LineField(entry.folderPrefix) << '\t' << LineField(entry.baseName) << '\t'
              << LineField(entry.extension) << ScanLineTail(entry, timeOffset) << '\n';
  }
  for (const std::string& folder : catalogue.UnstampedFolders()) {
    std::cerr << "vizoviewer-cli: the store file of the folder " << (folder.empty() ? "." : folder)
              << " could not be stamped; its rows were left as they were\n";
  }
  return catalogue.UnstampedFolders().empty() ? kExitOk : kExitFailed;
}

}  // namespace

void RegisterStoreCommands(CLI::App& app, CliSelection& selection) {
  {
    auto card = std::make_shared<std::string>();
    auto lockWait = std::make_shared<double>(kDefaultLockWaitSeconds);
    auto offsetText = std::make_shared<std::string>();
    CLI::App* scan = app.add_subcommand(
        "scan",
        "Scan a card as the viewer does (stamp and sweep the stores, remove empty folders) and print the "
        "recording table: RecId, kind, folder prefix, base name, extension, tab-separated; other cameras' "
        "recordings go on with family, cameras, start time and rear file");
    scan->add_option("CARD", *card, "The card folder")->required();
    AddLockWaitOption(scan, *lockWait);
    CLI::Option* offset = scan->add_option("--time-offset", *offsetText,
                                           "Move the start times by S (seconds, or [+-]h:mm[:ss], at most a day) "
                                           "and print them for every recording")
                              ->check(kTimeOffset);
    scan->callback([&selection, card, lockWait, offsetText, offset] {
      const std::optional<int> timeOffset = offset->count() > 0 ? ParseTimeOffset(*offsetText) : std::optional<int>();
      selection.run = [card, lockWait, timeOffset] { return RunScan(*card, *lockWait, timeOffset); };
    });
  }
  {
    auto card = std::make_shared<std::string>();
    auto offsetText = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "time-offset", "Print the card's time offset the viewer applies to its times, optionally storing a new one");
    command->add_option("CARD", *card, "The card folder")->required();
    CLI::Option* set = command->add_option("--set", *offsetText, "Store S (seconds, or [+-]h:mm[:ss], at most a day)")
                           ->check(kTimeOffset);
    command->callback([&selection, card, offsetText, set] {
      const bool store = set->count() > 0;
      selection.run = [card, offsetText, store] {
        const std::string folder = CardFolder(*card);
        if (store && !SaveCardTimeOffset(ViewerSettingsPath(), folder, *ParseTimeOffset(*offsetText))) {
          throw CliError(kExitFailed, "the time offset was not stored in " + ViewerSettingsPath().string());
        }
        std::cout << FormatTimeOffset(LoadCardTimeOffset(ViewerSettingsPath(), folder)) << '\n';
        return kExitOk;
      };
    });
  }
  {
    struct Args {
      std::string card, relPath, text;
      bool set = false;
      double lockWait = kDefaultLockWaitSeconds;
    };
    auto args = std::make_shared<Args>();
    CLI::App* memo = app.add_subcommand(
        "memo", "Open a recording's memo as the viewer does, optionally change it, and print the memo shown");
    memo->add_option("CARD", args->card, "The card folder")->required();
    memo->add_option("RELPATH", args->relPath, "The recording file, relative to CARD")->required();
    CLI::Option* set = memo->add_option("--set", args->text, "Store TEXT as the recording's memo");
    AddLockWaitOption(memo, args->lockWait);
    memo->callback([&selection, args, set] {
      args->set = set->count() > 0;
      selection.run = [args] {
        auto opened = OpenRecording(args->card, args->relPath, 0, args->lockWait);
        if (args->set && !opened->store.UpdateMemo(args->text)) {
          throw CliError(kExitFailed, "the memo was not stored: " + opened->store.LastError());
        }
        std::cout << opened->store.Memo() << '\n';
        return kExitOk;
      };
    });
  }
  {
    struct Args {
      std::string card, relPath;
      int duration = 0;
      double lockWait = kDefaultLockWaitSeconds;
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
        ->check(kSeconds);
    CLI::Option* add = bookmarks->add_option("--add", args->adds, "Bookmark second N")->check(kSeconds);
    CLI::Option* remove =
        bookmarks->add_option("--remove", args->removes, "Remove the bookmark at second N")->check(kSeconds);
    AddLockWaitOption(bookmarks, args->lockWait);
    bookmarks->callback([&selection, args, bookmarks, add, remove] {
      std::size_t nextAdd = 0, nextRemove = 0;
      for (CLI::Option* option : bookmarks->parse_order()) {
        if (option == add) args->steps.emplace_back(true, args->adds.at(nextAdd++));
        if (option == remove) args->steps.emplace_back(false, args->removes.at(nextRemove++));
      }
      selection.run = [args] {
        auto opened = OpenRecording(args->card, args->relPath, args->duration, args->lockWait);
        int result = kExitOk;
        for (const auto& [isAdd, second] : args->steps) {
          const int ok = isAdd ? opened->store.AddBookmark(second) : opened->store.RemoveBookmark(second);
          if (!ok) {
            std::cerr << "vizoviewer-cli: " << (isAdd ? "adding" : "removing") << " the bookmark at second " << second
                      << " failed: " << opened->store.LastError() << '\n';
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
