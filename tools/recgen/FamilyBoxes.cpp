#include "FamilyBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vizo::recgen {
namespace {

using Bytes = std::string;

constexpr long long kSeconds1904To1970 = (66 * 365 + 17) * 86400LL;
constexpr std::uint32_t kFreeGpsBlock = 0x8000;

void PutBe32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
}
void PutBe16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v >> 8));
  b.push_back(static_cast<char>(v & 0xff));
}
void PutLe32(Bytes& b, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
}
void PutLeFloat(Bytes& b, float f) {
  std::uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  PutLe32(b, v);
}
void SetBe32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}
std::uint32_t GetBe32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

Bytes Box(const std::string& type, const Bytes& payload) {
  Bytes b;
  PutBe32(b, static_cast<std::uint32_t>(payload.size() + 8));
  b += type;
  b += payload;
  return b;
}

struct TopBox {
  std::string type;
  std::size_t offset;
  std::size_t size;
};

std::vector<TopBox> TopBoxes(const Bytes& file) {
  std::vector<TopBox> boxes;
  for (std::size_t pos = 0; pos + 8 <= file.size();) {
    const std::uint32_t size = GetBe32(file, pos);
    if (size < 8 || pos + size > file.size()) throw std::runtime_error("unexpected box layout from ffmpeg");
    boxes.push_back({file.substr(pos + 4, 4), pos, size});
    pos += size;
  }
  return boxes;
}

// Calls visit(offset of the payload, payload size) for every box of the given type below
// the container payload [begin, end), looking into the containers a movie box holds.
template <typename Visit>
void VisitBoxes(const Bytes& b, std::size_t begin, std::size_t end, const std::string& type, Visit visit) {
  static const std::string kContainers[] = {"trak", "mdia", "minf", "stbl"};
  for (std::size_t pos = begin; pos + 8 <= end;) {
    const std::uint32_t size = GetBe32(b, pos);
    if (size < 8 || pos + size > end) return;
    const std::string t = b.substr(pos + 4, 4);
    if (t == type) visit(pos + 8, size - 8);
    if (std::find(std::begin(kContainers), std::end(kContainers), t) != std::end(kContainers))
      VisitBoxes(b, pos + 8, pos + size, type, visit);
    pos += size;
  }
}

// Degrees as the "dddmm.mmmm" value the cameras store in binary.
double Dddmm(double degrees) {
  const double a = std::fabs(degrees);
  const double whole = std::floor(a);
  return whole * 100.0 + (a - whole) * 60.0;
}

std::uint32_t Unix1904(const RoutePoint& p) {
  return static_cast<std::uint32_t>(UnixSeconds(p.clock) + kSeconds1904To1970);
}

// A Novatek freeGPS block of one second, in the A119 v3 layout (record at 16) or the nvtk
// layout (record at 48).
Bytes FreeGpsBlock(const RoutePoint& p, bool nvtk) {
  Bytes b;
  PutBe32(b, kFreeGpsBlock);
  b += "freeGPS ";
  PutLe32(b, nvtk ? 0x4c : 0x3f0);  // length of the record part, as the boards write it
  b.resize(nvtk ? 48 : 16, '\0');
  for (const int v : {p.clock.hour, p.clock.minute, p.clock.second, p.clock.year - 2000, p.clock.month, p.clock.day})
    PutLe32(b, static_cast<std::uint32_t>(v));
  b += 'A';
  b += p.latitude < 0 ? 'S' : 'N';
  b += p.longitude < 0 ? 'W' : 'E';
  b += '\0';
  PutLeFloat(b, static_cast<float>(Dddmm(p.latitude)));
  PutLeFloat(b, static_cast<float>(Dddmm(p.longitude)));
  PutLeFloat(b, static_cast<float>(p.speedKmh / 1.852));
  PutLeFloat(b, static_cast<float>(p.headingDeg));
  if (!nvtk) {
    // G values in 1/256 g.
    for (const int v : {p.gx, p.gy, p.gz}) PutLe32(b, static_cast<std::uint32_t>(v));
  }
  b.resize(kFreeGpsBlock, '\0');
  return b;
}

// BlackVue's NMEA log: each line after the Unix time in milliseconds it was received.
Bytes BlackVueGps(const std::vector<RoutePoint>& route) {
  Bytes text;
  for (const RoutePoint& p : route) {
    const std::string stamp = "[" + std::to_string(UnixSeconds(p.clock) * 1000 + p.millisecond + 50) + "]";
    text += stamp + NmeaSentence(RmcBody(p, "GP")) + "\n";
    text += stamp + NmeaSentence(GgaBody(p, "GP")) + "\n";
  }
  text.append(16, '\0');
  return text;
}

// BlackVue's G records: milliseconds, then x, y, z in counts of 1/100 g, big-endian.
Bytes BlackVue3gf(const std::vector<RoutePoint>& route) {
  Bytes b;
  for (const RoutePoint& p : route) {
    if (p.millisecond != 0) continue;  // one G record a second
    PutBe32(b, static_cast<std::uint32_t>(p.second * 1000 + 500));
    for (const int v : {p.gx, p.gy, p.gz}) PutBe16(b, static_cast<std::uint16_t>(std::lround(v * 100.0 / 256.0)));
  }
  PutBe32(b, 0xffffffffu);
  PutBe16(b, 0);
  PutBe16(b, 0);
  PutBe16(b, 0);
  return b;
}

Bytes BlackVueFree(const std::vector<RoutePoint>& route) {
  Bytes sttm;
  const long long startMs = route.empty() ? 0 : UnixSeconds(route.front().clock) * 1000;
  PutBe32(sttm, static_cast<std::uint32_t>(startMs >> 32));
  PutBe32(sttm, static_cast<std::uint32_t>(startMs & 0xffffffffu));
  return Box("free", Box("cprt", " Pittasoft Co., Ltd.;TEST-2CH;1.000;English;") + Box("sttm", sttm) +
                         Box("gps ", BlackVueGps(route)) + Box("3gf ", BlackVue3gf(route)));
}

std::uint32_t Semicircles(double degrees) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(degrees / 180.0 * 2147483648.0)));
}

// What ffmpeg writes for a Garmin text sample: "PNDM" and room for its binary fields, which
// WriteGarminPndm fills in afterwards (a subtitle cue cannot carry zero bytes).
const Bytes kPndmPlaceholder = "PNDM~~~~~~~~~~~~~~~~";

// Garmin's GPS records after their UUID: seconds since 1904, mph, semicircles.
Bytes GarminUuid(const std::vector<RoutePoint>& route) {
  static const unsigned char kUuid[16] = {0x9b, 0x63, 0x0f, 0x8d, 0x63, 0x74, 0x40, 0xec,
                                          0x82, 0x04, 0xbc, 0x5f, 0xf5, 0x09, 0x17, 0x28};
  Bytes payload(reinterpret_cast<const char*>(kUuid), 16);
  payload.resize(33, '\0');
  for (const RoutePoint& p : route) {
    PutBe32(payload, Unix1904(p));
    PutBe16(payload, static_cast<std::uint16_t>(std::lround(p.speedKmh / 1.609344)));
    payload.append(6, '\0');
    PutBe32(payload, Semicircles(p.latitude));
    PutBe32(payload, Semicircles(p.longitude));
  }
  return Box("uuid", payload);
}

// 70mai's records: flags, seconds since the clip started, metres per hour and the position
// as DDMM.mmm x 1000; an all-zero record ends them.
Bytes SeventyMaiGps(const std::vector<RoutePoint>& route) {
  Bytes payload;
  for (const RoutePoint& p : route) {
    const std::size_t start = payload.size();
    PutLe32(payload, 1);
    PutLe32(payload, 1);
    PutLe32(payload, static_cast<std::uint32_t>(p.second));
    PutLe32(payload, static_cast<std::uint32_t>(std::lround(p.speedKmh * 1000.0)));
    payload += p.latitude < 0 ? 'S' : 'N';
    PutLe32(payload, static_cast<std::uint32_t>(std::lround(Dddmm(p.latitude) * 1000.0)));
    payload += p.longitude < 0 ? 'W' : 'E';
    PutLe32(payload, static_cast<std::uint32_t>(std::lround(Dddmm(p.longitude) * 1000.0)));
    payload.resize(start + 36, '\0');
  }
  payload.append(36, '\0');
  return Box("GPS ", payload);
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

const std::vector<std::string>& FamilyNames() {
  static const std::vector<std::string> names = {"vizo",     "novatek",       "novatek-nvtk", "novatek-scan",
                                                 "blackvue", "blackvue-side", "garmin",       "70mai",
                                                 "nmea",     "nmea-gga",      "thinkware",    "garmin-pndm"};
  return names;
}

bool IsTextFamily(const std::string& family) {
  return family == "vizo" || family == "nmea" || family == "nmea-gga" || family == "thinkware" ||
         family == "garmin-pndm";
}

bool TakesSeveralFixesASecond(const std::string& family) {
  return family == "nmea" || family == "nmea-gga" || family == "blackvue" || family == "blackvue-side";
}

std::vector<TimedRecord> FamilyTextRecords(const std::string& family, const std::vector<RoutePoint>& route) {
  std::vector<TimedRecord> records;
  for (const RoutePoint& p : route) {
    const auto at = static_cast<std::uint32_t>(p.second * 1000 + p.millisecond);
    if (family == "garmin-pndm") {
      records.push_back({at, kPndmPlaceholder});
    } else if (family == "nmea-gga") {
      // A receiver that gives positions without their RMC sentence (and so without a date).
      records.push_back({at, NmeaSentence(GgaBody(p, "GN"))});
    } else if (family == "thinkware") {
      // Thinkware: the G sensor's raw counts, the RMC sentence without its '$', the car's state.
      char g[64];
      std::snprintf(g, sizeof g, "gsensori,4,512,%d,%d,%d", p.gx, p.gy, p.gz);
      records.push_back(
          {at, std::string(g) + ";" + NmeaSentence(RmcBody(p, "GN")).substr(1) + ";CAR,0,0,0,0.0,0,0,0,0,0,0,0,0"});
    } else {
      records.push_back({at, NmeaSentence(RmcBody(p, "GN"))});
      records.push_back({at + 1, NmeaSentence(GgaBody(p, "GN"))});
    }
  }
  return records;
}

void WriteGarminPndm(const std::string& path, const std::vector<RoutePoint>& route) {
  Bytes file = ReadAll(path);
  std::size_t at = 0;
  for (const RoutePoint& p : route) {
    at = file.find(kPndmPlaceholder, at);
    if (at == Bytes::npos) throw std::runtime_error("ffmpeg wrote fewer PNDM samples than fixes");
    Bytes fields(4, '\0');
    PutBe16(fields, static_cast<std::uint16_t>(std::lround(p.speedKmh / 1.609344)));
    fields.append(2, '\0');
    PutBe32(fields, Semicircles(p.latitude));
    PutBe32(fields, Semicircles(p.longitude));
    file.replace(at + 4, fields.size(), fields);
    at += kPndmPlaceholder.size();
  }
  WriteAll(path, file);
}

void WriteFamilyTelemetry(const std::string& path, const std::string& family, const std::vector<RoutePoint>& route) {
  if (family == "blackvue-side") {
    std::filesystem::path side(path);
    WriteAll(side.replace_extension(".gps").string(), BlackVueGps(route));
    WriteAll(side.replace_extension(".3gf").string(), BlackVue3gf(route));
    return;
  }
  const Bytes file = ReadAll(path);
  const std::vector<TopBox> boxes = TopBoxes(file);
  const auto find = [&](const std::string& type) {
    const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const TopBox& b) { return b.type == type; });
    if (it == boxes.end()) throw std::runtime_error("ffmpeg wrote no " + type + " box");
    return *it;
  };
  const TopBox mdat = find("mdat");
  const TopBox moov = find("moov");
  if (moov.offset < mdat.offset) throw std::runtime_error("--family needs the index after the media data");

  const bool novatek = family.rfind("novatek", 0) == 0;
  const bool nvtk = family != "novatek";
  Bytes moovBytes = file.substr(moov.offset, moov.size);
  Bytes mdatPayload = file.substr(mdat.offset + 8, mdat.size - 8);
  std::vector<std::uint32_t> blockOffsets;
  if (novatek) {
    // One block a second, placed between the tracks' chunks through the media data, as the
    // boards write them; every chunk after a block moves on by the block's size.
    std::vector<std::size_t> chunkAt;  // positions of the chunk offsets inside moovBytes
    VisitBoxes(moovBytes, 8, moovBytes.size(), "stco", [&](std::size_t payload, std::size_t size) {
      const std::uint32_t count = GetBe32(moovBytes, payload + 4);
      for (std::uint32_t i = 0; i < count && 8 + 4 * i + 4 <= size; ++i) chunkAt.push_back(payload + 8 + 4 * i);
    });
    std::vector<std::uint32_t> starts;
    for (const std::size_t at : chunkAt) starts.push_back(GetBe32(moovBytes, at));
    std::sort(starts.begin(), starts.end());
    const std::size_t payloadStart = mdat.offset + 8;
    std::vector<std::size_t> insertAt;  // in the old file
    for (std::size_t k = 0; k < route.size(); ++k) {
      const std::size_t wanted = payloadStart + k * mdatPayload.size() / route.size();
      const auto it = std::lower_bound(starts.begin(), starts.end(), wanted);
      insertAt.push_back(it == starts.end() ? mdat.offset + mdat.size : *it);
    }
    Bytes out;
    std::size_t copied = payloadStart;
    for (std::size_t k = 0; k < route.size(); ++k) {
      out.append(file, copied, insertAt[k] - copied);
      copied = insertAt[k];
      blockOffsets.push_back(static_cast<std::uint32_t>(payloadStart + out.size()));
      out += FreeGpsBlock(route[k], nvtk);
    }
    out.append(file, copied, mdat.offset + mdat.size - copied);
    for (const std::size_t at : chunkAt) {
      const std::uint32_t old = GetBe32(moovBytes, at);
      const auto before = std::upper_bound(insertAt.begin(), insertAt.end(), old) - insertAt.begin();
      SetBe32(moovBytes, at, old + static_cast<std::uint32_t>(before) * kFreeGpsBlock);
    }
    mdatPayload = std::move(out);
  }

  // The movie's creation time is when the drive starts (70mai and Garmin time their records by it).
  VisitBoxes(moovBytes, 8, moovBytes.size(), "mvhd", [&](std::size_t payload, std::size_t) {
    if (!route.empty() && moovBytes[payload] == 0) {
      SetBe32(moovBytes, payload + 4, Unix1904(route.front()));
      SetBe32(moovBytes, payload + 8, Unix1904(route.front()));
    }
  });
  // Boxes that go into the movie box go right after its header (mvhd): a reader that meets
  // a metadata handler (udta/meta/hdlr) first may take them for that handler's.
  Bytes inMoov;
  if (novatek && family != "novatek-scan") {
    Bytes index;
    PutBe32(index, 0x101);
    PutBe32(index, static_cast<std::uint32_t>(blockOffsets.size()));
    for (const std::uint32_t at : blockOffsets) {
      PutBe32(index, at);
      PutBe32(index, kFreeGpsBlock);
    }
    inMoov = Box("gps ", index);
  }
  if (family == "garmin") inMoov = GarminUuid(route);
  if (!inMoov.empty()) {
    const std::size_t mvhdEnd = 8 + GetBe32(moovBytes, 8);
    moovBytes.insert(mvhdEnd, inMoov);
    SetBe32(moovBytes, 0, static_cast<std::uint32_t>(moovBytes.size()));
  }
  // BlackVue's box goes before the movie box for the same reason. 70mai writes its box at
  // the end, after a movie box without metadata, and times it by the movie's creation.
  Bytes topLevel;
  Bytes trailer;
  if (family == "blackvue") topLevel = BlackVueFree(route);
  if (family == "70mai") {
    for (std::size_t pos = 8; pos + 8 <= moovBytes.size();) {
      const std::uint32_t size = GetBe32(moovBytes, pos);
      if (size < 8) break;
      if (moovBytes.compare(pos + 4, 4, "udta") == 0) {
        moovBytes.erase(pos, size);
        SetBe32(moovBytes, 0, static_cast<std::uint32_t>(moovBytes.size()));
        break;
      }
      pos += size;
    }
    trailer = SeventyMaiGps(route);
  }

  Bytes result = file.substr(0, mdat.offset);
  PutBe32(result, static_cast<std::uint32_t>(mdatPayload.size() + 8));
  result += "mdat";
  result += mdatPayload;
  result.append(file, mdat.offset + mdat.size, moov.offset - (mdat.offset + mdat.size));
  result += topLevel;
  result += moovBytes;
  result.append(file, moov.offset + moov.size, std::string::npos);
  result += trailer;
  WriteAll(path, result);
}

}  // namespace vizo::recgen
