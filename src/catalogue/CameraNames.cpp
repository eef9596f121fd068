#include "catalogue/CameraNames.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
// GCC 12 warns of an uninitialised std::function inside <regex> under the sanitizers' code
// generation; it is the library's own state, never read before it is set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
#include <tuple>

#include "platform/CivilTime.h"

namespace vizo {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return lower;
}

std::vector<std::string> FolderParts(std::string_view subPath) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= subPath.size() && !subPath.empty()) {
    const std::size_t slash = subPath.find('/', from);
    const std::size_t to = slash == std::string_view::npos ? subPath.size() : slash;
    if (to > from) parts.push_back(Lower(subPath.substr(from, to - from)));
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  return parts;
}

// The folder names, lower case, made only when a name's cheap checks have passed: a scan
// reads every name of the card.
class Folders {
 public:
  explicit Folders(std::string_view subPath) : subPath_(subPath) {}
  const std::vector<std::string>& Parts() const {
    if (!parts_) parts_ = FolderParts(subPath_);
    return *parts_;
  }
  std::string_view SubPath() const { return subPath_; }

 private:
  std::string_view subPath_;
  mutable std::optional<std::vector<std::string>> parts_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasPart(const std::vector<std::string>& parts, std::string_view part) {
  return std::find(parts.begin(), parts.end(), part) != parts.end();
}

int Number(const std::csub_match& match) { return match.matched ? std::stoi(match.str()) : 0; }

std::optional<std::int64_t> StartOf(const std::cmatch& m, int first) {
  return WallClockSeconds(Number(m[first]), Number(m[first + 1]), Number(m[first + 2]), Number(m[first + 3]),
                          Number(m[first + 4]), Number(m[first + 5]));
}

CameraSide SideOfLetter(char letter) {
  if (letter == 'F') return CameraSide::Front;
  if (letter == 'R') return CameraSide::Rear;
  return CameraSide::Both;
}

// Viofo and other Novatek boards: 2026_0628_133416_0001[P][F|R|I].MP4, the same without the
// first underscore, and the compact single-camera 20260628133416_000123.MP4. The sequence
// number may differ between the lenses of one moment, so it takes no part in pairing.
std::optional<CameraName> Novatek(std::string_view name, const Folders& where) {
  if (name.size() < 23 || !IsDigit(name[0])) return std::nullopt;  // cheap first: scans read every name
  static const std::regex kViofo(
      R"(^(\d{4})_?(\d{2})(\d{2})_(\d{2})(\d{2})(\d{2})_\d{3,6}(P?)([FRI]?)\.(MP4|mp4|MOV|mov|TS|ts)$)");
  static const std::regex kCompact(R"(^(\d{4})(\d{2})(\d{2})(\d{2})(\d{2})(\d{2})_\d{6}(P?)()\.(MP4|mp4)$)");
  std::cmatch m;
  if (!std::regex_match(name.begin(), name.end(), m, kViofo) &&
      !std::regex_match(name.begin(), name.end(), m, kCompact))
    return std::nullopt;
  const auto start = StartOf(m, 1);
  if (!start) return std::nullopt;
  CameraName result{CameraFamily::Novatek};
  result.start = *start;
  // RO holds the locked copies of events.
  const std::vector<std::string>& folders = where.Parts();
  if (m[7].length() > 0 || HasPart(folders, "parking")) {
    result.kind = kKindParking;
  } else if (HasPart(folders, "ro") || HasPart(folders, "event") || HasPart(folders, "emr")) {
    result.kind = kKindEvent;
  }
  const char camera = m[8].length() > 0 ? m[8].str()[0] : '\0';
  result.camera = camera == 'I' ? CameraSide::Front : SideOfLetter(camera);
  result.pairs = camera != 'I';
  return result;
}

// BlackVue: 20260628_133416_<type><camera>[L|S].mp4. Type N normal, P and I parking, every
// other letter (event, manual, overspeed, hard braking ...) an event.
const std::regex& BlackVuePattern() {
  static const std::regex kPattern(
      R"(^(\d{4})(\d{2})(\d{2})_(\d{2})(\d{2})(\d{2})_([A-Z])([FRIO])([LS]?)\.(mp4|MP4)$)");
  return kPattern;
}

std::optional<CameraName> BlackVue(std::string_view name, const FolderTraits& traits) {
  if (!(name.size() == 23 || (name.size() == 22 && traits.blackVue)) || name[8] != '_') return std::nullopt;
  std::cmatch m;
  if (!std::regex_match(name.begin(), name.end(), m, BlackVuePattern())) return std::nullopt;
  // Without the L/S letter the name has the shape of our own camera's form C.
  if (m[9].length() == 0 && !traits.blackVue) return std::nullopt;
  const auto start = StartOf(m, 1);
  if (!start) return std::nullopt;
  CameraName result{CameraFamily::BlackVue};
  result.start = *start;
  const char type = m[7].str()[0];
  result.kind = type == 'N' ? kKindNormal : (type == 'P' || type == 'I') ? kKindParking : kKindEvent;
  result.pairTag = std::string(1, type);
  const char camera = m[8].str()[0];
  result.camera = (camera == 'R') ? CameraSide::Rear : CameraSide::Front;
  result.pairs = camera == 'F' || camera == 'R';
  return result;
}

// 70mai: NO/EV/PA + 20260628-133416-000123.MP4, in Normal/Event/Parking folders; the A800
// puts the two cameras into Front/ and Back/.
std::optional<CameraName> SeventyMai(std::string_view name, const Folders& where) {
  if (name.size() < 25 || !(name.starts_with("NO") || name.starts_with("EV") || name.starts_with("PA")))
    return std::nullopt;
  static const std::regex kPattern(
      R"(^(NO|EV|PA)(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})-\d{1,6}([FR]?)\.(MP4|mp4)$)");
  std::cmatch m;
  if (!std::regex_match(name.begin(), name.end(), m, kPattern)) return std::nullopt;
  const auto start = StartOf(m, 2);
  if (!start) return std::nullopt;
  CameraName result{CameraFamily::SeventyMai};
  result.start = *start;
  const std::string prefix = m[1].str();
  result.kind = prefix == "EV" ? kKindEvent : prefix == "PA" ? kKindParking : kKindNormal;
  const std::vector<std::string>& folders = where.Parts();
  const std::string last = folders.empty() ? std::string() : folders.back();
  if (m[8].length() > 0) {
    result.camera = SideOfLetter(m[8].str()[0]);
  } else if (last == "back" || last == "rear") {
    result.camera = CameraSide::Rear;
  } else if (last == "front") {
    result.camera = CameraSide::Front;
  }
  return result;
}

// Folder-per-kind cards (Thinkware and many others): the folder gives the kind, the name a
// date and time anywhere and _F/_R before the extension.
std::optional<CameraName> FolderPerKind(std::string_view name, const Folders& where) {
  static const std::map<std::string, std::int8_t, std::less<>> kKindFolders = {
      {"cont_rec", kKindNormal}, {"evt_rec", kKindEvent},       {"manual_rec", kKindEvent},
      {"sos_rec", kKindEvent},   {"parking_rec", kKindParking}, {"motion_timelapse_rec", kKindParking}};
  if (Lower(where.SubPath()).find("_rec") == std::string::npos) return std::nullopt;
  std::optional<std::int8_t> kind;
  for (const std::string& folder : where.Parts()) {
    if (auto it = kKindFolders.find(folder); it != kKindFolders.end()) kind = it->second;
  }
  if (!kind) return std::nullopt;
  static const std::regex kPattern(
      R"(^.*?(\d{4})[_-]?(\d{2})[_-]?(\d{2})[_-](\d{2})[_-]?(\d{2})[_-]?(\d{2}).*?(_([FR]))?\.(mp4|MP4|mov|MOV|avi|AVI|ts|TS)$)");
  std::cmatch m;
  if (!std::regex_match(name.begin(), name.end(), m, kPattern)) return std::nullopt;
  const auto start = StartOf(m, 1);
  if (!start) return std::nullopt;
  CameraName result{CameraFamily::NmeaText};
  result.start = *start;
  result.kind = *kind;
  result.camera = m[8].length() > 0 ? SideOfLetter(m[8].str()[0]) : CameraSide::Both;
  return result;
}

// Garmin: GRMN0001.MP4, numbered, the start time only in the movie header. Incident and
// saved videos go into folders named so (100EVENT, 101SAVED); 105UNSVD is the loop.
std::optional<CameraName> Garmin(std::string_view name, const Folders& where) {
  if (name.size() != 12 || !name.starts_with("GRMN")) return std::nullopt;
  static const std::regex kPattern(R"(^GRMN\d{4}\.(MP4|mp4)$)");
  if (!std::regex_match(name.begin(), name.end(), kPattern)) return std::nullopt;
  CameraName result{CameraFamily::Garmin};
  for (const std::string& folder : where.Parts()) {
    if (folder.find("event") != std::string::npos || folder.find("saved") != std::string::npos) {
      result.kind = kKindEvent;
    } else if (folder.find("park") != std::string::npos) {
      result.kind = kKindParking;
    }
  }
  return result;
}

// The folder two camera folders of one moment share: Front/Back, F/R and Rear are the same
// moment's two halves.
std::string PairFolder(const std::string& subPath) {
  const std::size_t slash = subPath.rfind('/');
  const std::string last = Lower(slash == std::string::npos ? subPath : subPath.substr(slash + 1));
  static const char* const kCameraFolders[] = {"front", "back", "rear", "f", "r"};
  for (const char* folder : kCameraFolders) {
    if (last == folder) return slash == std::string::npos ? std::string() : subPath.substr(0, slash);
  }
  return subPath;
}

RecEntry EntryOf(const CameraFile& file) {
  RecEntry entry;
  entry.folderPrefix = file.subPath.empty() ? std::string() : file.subPath + "/";
  const std::size_t dot = file.fileName.rfind('.');
  entry.baseName = file.fileName.substr(0, dot);
  entry.extension = dot == std::string::npos ? std::string() : file.fileName.substr(dot + 1);
  entry.family = file.name.family;
  entry.kind = file.name.kind;
  entry.camera = file.name.camera;
  entry.start = file.name.start;
  entry.recId = file.name.start == kNoStart ? 0.0 : RecIdOfWallClock(file.name.start);
  return entry;
}

}  // namespace

FolderTraits FolderTraits::Of(std::string_view subPath, std::span<const std::string> fileNames) {
  FolderTraits traits;
  const std::vector<std::string> parts = FolderParts(subPath);
  traits.blackVue = !parts.empty() && parts.back() == "record";
  for (const std::string& name : fileNames) {
    if (traits.blackVue) break;
    // Only BlackVue's 23-character names and side files tell; most names are neither.
    if (name.size() < 20 || name[8] != '_') continue;
    const bool sideFile =
        name.ends_with(".gps") || name.ends_with(".3gf") || name.ends_with(".GPS") || name.ends_with(".3GF");
    if (name.size() != 23 && !sideFile) continue;
    std::smatch m;
    if (!std::regex_match(name, m, BlackVuePattern())) {
      // The side files carry the moment's name, mostly without the camera letter.
      static const std::regex kSideFile(R"(^\d{8}_\d{6}_[A-Z][FRIO]?[LS]?\.(gps|3gf)$)", std::regex::icase);
      traits.blackVue = std::regex_match(name, kSideFile);
    } else {
      traits.blackVue = m[9].length() > 0;
    }
  }
  return traits;
}

std::optional<CameraName> ClassifyCameraName(std::string_view fileName, std::string_view subPath,
                                             const FolderTraits& traits) {
  const Folders folders(subPath);
  if (auto name = Garmin(fileName, folders)) return name;
  if (auto name = BlackVue(fileName, traits)) return name;
  if (auto name = Novatek(fileName, folders)) return name;
  if (auto name = SeventyMai(fileName, folders)) return name;
  return FolderPerKind(fileName, folders);
}

std::optional<std::int64_t> WallClockSeconds(int year, int month, int day, int hour, int minute, int second) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  // Days from civil (Howard Hinnant's algorithm).
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

namespace {

std::string Two(int value) { return std::string(1, static_cast<char>('0' + value / 10 % 10)) + char('0' + value % 10); }

}  // namespace

std::string FormatWallClock(std::int64_t seconds) {
  const CivilTime c = CivilTimeOf(seconds);
  return std::to_string(c.year) + "-" + Two(c.month) + "-" + Two(c.day) + " " + Two(c.hour) + ":" + Two(c.minute) +
         ":" + Two(c.second);
}

double RecIdOfWallClock(std::int64_t seconds) {
  const CivilTime c = CivilTimeOf(seconds);
  return static_cast<double>(c.year % 100) * 1e10 + c.month * 1e8 + c.day * 1e6 + c.hour * 1e4 + c.minute * 100 +
         c.second;
}

namespace {

std::uint64_t BigEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// Finds the box `type` among the boxes from `from` to `end`; sets from/end to its payload.
bool FindBox(std::ifstream& in, std::uint64_t& from, std::uint64_t& end, const char* type) {
  while (from + 8 <= end) {
    unsigned char head[16];
    in.seekg(static_cast<std::streamoff>(from));
    if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
    std::uint64_t size = BigEndian(head, 4);
    std::uint64_t payload = from + 8;
    if (size == 1) {
      if (!in.read(reinterpret_cast<char*>(head + 8), 8)) return false;
      size = BigEndian(head + 8, 8);
      payload += 8;
    } else if (size == 0) {
      size = end - from;
    }
    if (size < payload - from || size > end - from) return false;  // a box that lies about its size
    if (std::equal(head + 4, head + 8, type)) {
      end = from + size;
      from = payload;
      return true;
    }
    from += size;
  }
  return false;
}

}  // namespace

std::optional<std::int64_t> MovieHeaderStart(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::uint64_t from = 0;
  std::uint64_t end = static_cast<std::uint64_t>(in.tellg());
  if (!FindBox(in, from, end, "moov") || !FindBox(in, from, end, "mvhd")) return std::nullopt;
  unsigned char header[12];
  in.seekg(static_cast<std::streamoff>(from));
  const bool wide = end - from >= 1 && in.read(reinterpret_cast<char*>(header), 1) && header[0] == 1;
  const int width = wide ? 8 : 4;
  if (end - from < 4u + static_cast<unsigned>(width)) return std::nullopt;
  in.seekg(static_cast<std::streamoff>(from + 4));
  if (!in.read(reinterpret_cast<char*>(header), width)) return std::nullopt;
  const std::uint64_t since1904 = BigEndian(header, width);
  constexpr std::uint64_t k1904To1970 = 2082844800;
  if (since1904 <= k1904To1970 || since1904 > k1904To1970 + 253402300799ull) return std::nullopt;
  return static_cast<std::int64_t>(since1904 - k1904To1970);
}

std::vector<RecEntry> PairCameraFiles(std::span<const CameraFile> files) {
  using Key = std::tuple<CameraFamily, std::int8_t, std::string, std::int64_t, std::string>;
  std::map<Key, std::size_t> openFront, openRear;  // key -> entry waiting for its other half
  std::vector<RecEntry> entries;
  entries.reserve(files.size());
  for (const CameraFile& file : files) {
    const CameraName& name = file.name;
    const bool pairable =
        name.pairs && name.start != kNoStart && (name.camera == CameraSide::Front || name.camera == CameraSide::Rear);
    if (!pairable) {
      entries.push_back(EntryOf(file));
      continue;
    }
    const Key key{name.family, name.kind, name.pairTag, name.start, PairFolder(file.subPath)};
    const bool front = name.camera == CameraSide::Front;
    auto& others = front ? openRear : openFront;
    const std::string path = (file.subPath.empty() ? std::string() : file.subPath + "/") + file.fileName;
    if (auto it = others.find(key); it != others.end()) {
      RecEntry& waiting = entries[it->second];
      if (front) {
        // The front file is the recording's file; the rear one found first becomes its second.
        const std::string rear = waiting.folderPrefix + waiting.Title();
        waiting = EntryOf(file);
        waiting.rearFile = rear;
      } else {
        waiting.rearFile = path;
      }
      waiting.camera = CameraSide::Both;
      others.erase(it);
      continue;
    }
    auto& mine = front ? openFront : openRear;
    if (!mine.contains(key)) mine.emplace(key, entries.size());
    entries.push_back(EntryOf(file));
  }
  return entries;
}

}  // namespace vizo
