#include "catalogue/RecordingName.h"

#include <algorithm>
#include <map>
#include <span>
#include <vector>

#include "catalogue/CameraNames.h"
#include "platform/NumText.h"
#include "platform/Utf.h"

namespace vizo {
namespace {

bool Contains(std::u32string_view name, std::u32string_view part) {
  return name.find(part) != std::u32string_view::npos;
}

bool HasMp4(std::u32string_view name) { return Contains(name, U".mp4") || Contains(name, U".MP4"); }
bool HasAvi(std::u32string_view name) { return Contains(name, U".avi") || Contains(name, U".AVI"); }

// Kind from one letter: normal, event, and up to two parking letters; anything else normal.
std::int8_t KindFromLetter(char32_t letter, char32_t normal, char32_t event, char32_t parking1, char32_t parking2) {
  if (letter == normal) return kKindNormal;
  if (letter == event) return kKindEvent;
  if (letter == parking1 || letter == parking2) return kKindParking;
  return kKindNormal;
}

// Form C avi names: the first of these searches that hits decides.
std::int8_t KindBySearchC(std::u32string_view name) {
  if (Contains(name, U"I")) return kKindNormal;
  if (Contains(name, U"E")) return kKindEvent;
  if (Contains(name, U"P") || Contains(name, U"M")) return kKindParking;
  return kKindNormal;
}

std::int8_t KindBySearchE(std::u32string_view name) {
  if (Contains(name, U"REC")) return kKindNormal;
  if (Contains(name, U"EVT") || Contains(name, U"MAN")) return kKindEvent;
  if (Contains(name, U"MOT")) return kKindParking;
  return kKindNormal;
}

struct DigitRun {
  std::size_t first, count;
};

// Where each form carries its date and time. A name with anything but digits there is not
// the camera's: its RecId would come from whatever digits happen to stand first and could
// match another recording's.
std::span<const DigitRun> DateTimeDigits(NameForm form) {
  static constexpr DigitRun kB[] = {{0, 6}, {7, 6}};
  static constexpr DigitRun kBH[] = {{1, 6}, {8, 6}};
  static constexpr DigitRun kCD[] = {{0, 8}, {9, 6}};
  static constexpr DigitRun kE[] = {{4, 4}, {9, 2}, {12, 2}, {15, 2}, {18, 2}, {21, 2}};
  switch (form) {
    case NameForm::B:
      return kB;
    case NameForm::BH:
      return kBH;
    case NameForm::C:
    case NameForm::D:
      return kCD;
    case NameForm::E:
      return kE;
    case NameForm::A:
      break;
  }
  return {};
}

bool HasDateTimeDigits(std::u32string_view name, NameForm form) {
  for (const DigitRun& run : DateTimeDigits(form)) {
    for (char32_t c : name.substr(run.first, run.count)) {
      if (c < U'0' || c > U'9') return false;
    }
  }
  return true;
}

std::optional<NameForm> FormByLength(std::u32string_view name) {
  switch (name.size()) {
    case 12:
      return HasMp4(name) ? std::optional(NameForm::A) : std::nullopt;
    case 20:
      if (!HasMp4(name)) return std::nullopt;
      return name[0] == U'H' ? NameForm::BH : NameForm::B;
    case 22:
      return (HasMp4(name) || HasAvi(name)) ? std::optional(NameForm::C) : std::nullopt;
    case 23:
      return HasAvi(name) ? std::optional(NameForm::D) : std::nullopt;
    case 29:
      return HasAvi(name) ? std::optional(NameForm::E) : std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<NameForm> FormOf(std::u32string_view name) {
  const std::optional<NameForm> form = FormByLength(name);
  if (!form || !HasDateTimeDigits(name, *form)) return std::nullopt;
  return form;
}

std::optional<RecordingName> ClassifyDecoded(std::u32string_view name) {
  const std::optional<NameForm> form = FormOf(name);
  if (!form) return std::nullopt;
  const std::u32string_view n = name;
  std::u32string id;
  std::int8_t kind = kKindNormal;
  switch (*form) {
    case NameForm::A:
      id = n.substr(1, 8);
      break;
    case NameForm::B:
      id = std::u32string(n.substr(0, 6)) + std::u32string(n.substr(7, 6));
      kind = KindFromLetter(n[14], U'I', U'E', U'P', U'M');
      break;
    case NameForm::BH:
      id = std::u32string(n.substr(1, 6)) + std::u32string(n.substr(8, 6));
      kind = KindFromLetter(n[15], U'N', U'E', U'P', U'P');
      break;
    case NameForm::C:
      id = std::u32string(n.substr(2, 6)) + std::u32string(n.substr(9, 6));
      kind = HasMp4(n) ? KindFromLetter(n[16], U'I', U'E', U'P', U'M') : KindBySearchC(n);
      break;
    case NameForm::D:
      id = std::u32string(n.substr(2, 6)) + std::u32string(n.substr(9, 6));
      kind = KindFromLetter(n[16], U'N', U'E', U'P', U'M');
      break;
    case NameForm::E:
      for (char32_t c : n.substr(4, 21)) {
        if (c != U'_' && c != U'.') id += c;
      }
      kind = KindBySearchE(n);
      break;
  }
  std::string idText = EncodeUtf8Lossless(id);
  const double recId = WToF(idText);
  return RecordingName{*form, kind, std::move(idText), recId};
}

std::string BaseOfDecoded(std::u32string_view name) {
  return EncodeUtf8Lossless(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
}

// The wall clock the date-and-time forms name (YYMMDDhhmmss in the 21st century, or
// YYYYMMDDhhmmss), so a time offset can move it; form A names none.
std::int64_t StartOfIdText(NameForm form, const std::string& idText) {
  if (form == NameForm::A) return kNoStart;
  const bool longYear = form == NameForm::E;
  if (idText.size() < (longYear ? 14u : 12u)) return kNoStart;
  const auto at = [&idText](std::size_t from, std::size_t count) { return WToI(idText.substr(from, count)); };
  const std::size_t o = longYear ? 2 : 0;
  const int year = longYear ? at(0, 4) : 2000 + at(0, 2);
  return WallClockSeconds(year, at(o + 2, 2), at(o + 4, 2), at(o + 6, 2), at(o + 8, 2), at(o + 10, 2))
      .value_or(kNoStart);
}

}  // namespace

std::optional<RecordingName> ClassifyRecordingName(std::string_view fileName) {
  return ClassifyDecoded(DecodeUtf8Lossless(fileName));
}

std::string BaseNameOf(std::string_view fileName) { return BaseOfDecoded(DecodeUtf8Lossless(fileName)); }

bool AcceptRecordingFile(std::string_view fileName, std::string& rememberedBase) {
  // Only the length and extension decide acceptance; kind and RecId are worked out once,
  // when the entry is made.
  const std::u32string name = DecodeUtf8Lossless(fileName);
  if (!FormOf(name)) return false;
  std::string base = BaseOfDecoded(name);
  if (base == rememberedBase) return false;
  rememberedBase = (!fileName.empty() && fileName[0] == 'H') ? base.substr(1) : std::move(base);
  return true;
}

std::optional<RecEntry> MakeRecEntry(const std::string& subPath, std::string_view fileName) {
  const std::u32string name = DecodeUtf8Lossless(fileName);
  const std::optional<RecordingName> recognised = ClassifyDecoded(name);
  if (!recognised) return std::nullopt;
  RecEntry entry;
  entry.folderPrefix = subPath.empty() ? std::string() : subPath + "/";
  entry.baseName = BaseOfDecoded(name);
  entry.extension = EncodeUtf8Lossless(std::u32string_view(name).substr(name.size() - 3));
  entry.recId = recognised->recId;
  entry.kind = recognised->kind;
  entry.start = StartOfIdText(recognised->form, recognised->idText);
  return entry;
}

void AssignStoreKeys(std::span<RecEntry> table) {
  std::map<std::pair<std::string, std::string>, std::vector<RecEntry*>> byKey;
  for (RecEntry& entry : table) {
    entry.storeKey.clear();
    byKey[{entry.folderPrefix, entry.StoreKey()}].push_back(&entry);
  }
  for (auto& [key, entries] : byKey) {
    if (entries.size() < 2) continue;
    // The first name in byte order keeps the plain key, whatever order the folder was read
    // in, so the same recording keeps its rows from scan to scan. The others add their file
    // name after a '/', which no file name and no plain key holds. Our own camera's
    // recordings come first: another camera's file beside them never takes their rows.
    std::sort(entries.begin(), entries.end(), [](const RecEntry* a, const RecEntry* b) {
      const bool ownA = a->family == CameraFamily::Vizo;
      const bool ownB = b->family == CameraFamily::Vizo;
      if (ownA != ownB) return ownA;
      return a->Title() < b->Title();
    });
    for (std::size_t i = 1; i < entries.size(); ++i) entries[i]->storeKey = key.second + "/" + entries[i]->Title();
  }
}

}  // namespace vizo
