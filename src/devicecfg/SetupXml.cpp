/*
 * Reads the camera's setup file into a DeviceSetup and writes one back. Reading checks the
 * nesting, parses the text, then looks up attribute values in a key table whose rows name the item
 * to fill and the conversion to apply. Writing goes the other way: the setup is held to its
 * allowed ranges, turned into an ordered list of items with their comments, built into an XML
 * document, printed, and given CR LF line ends. The reader pairs each key with the attribute after
 * it, so the writer must put the id before the value. Offered flags influence both directions and
 * should be set before either.
 */
#include "devicecfg/SetupXml.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "devicecfg/ConfigRules.h"
#include "devicecfg/RapidXmlPrint.h"
#include "platform/AtomicFile.h"
#include "platform/FileText.h"
#include "platform/NumText.h"
#include "platform/TextTrim.h"

namespace vizo {
namespace {

using Item = SetupItem;

// How a value read for a key becomes the item's text.
enum class Conv {
  Copy,
  CopyTrimmed,
  // Skipped while the setup does not offer ScreenAutoOff, so the stored time survives the read.
  CopyIfAutoOffOffered,
  // Rewritten from its number, so "05" is stored as "5".
  Int,
  IntPlusOne,    // first-set video quality counts 0 to 2
  QualityWord,   // LOW / MIDDLE / HIGH
  BoolLower,     // "true"
  BoolUpper,     // "TRUE"
  BatteryWord,   // 12V / 24V
  TenthsOfVolt,  // "120" -> "12.0"
  // The key is known but its value is dropped. Listing it still matters: the reader then steps
  // over the value, whereas the value of an unlisted key is itself tried as a key.
  Ignore,
};

// One accepted key. Rows marked Ignore still need an item to fill the field, but that item is not
// written to.
struct KeyRule {
  std::string_view key;
  Item item;
  Conv conv;
};

// Both key sets: the older lower-case one and the one written today.
constexpr KeyRule kKeyRules[] = {
    {"modelName", Item::ModelName, Conv::Copy},
    {"Name", Item::ModelName, Conv::Copy},
    {"swVersion", Item::SwVersion, Conv::Copy},
    {"FWVersion", Item::SwVersion, Conv::Copy},
    {"hwVersion", Item::HwVersion, Conv::Copy},
    {"audioOutVolume", Item::SpeakerVolume, Conv::Copy},
    {"SpeakerVol", Item::SpeakerVolume, Conv::Copy},
    {"gmt", Item::TimeZone, Conv::Copy},
    {"GMT", Item::TimeZone, Conv::Copy},
    {"pmAutoEnterTime", Item::ParkingEntryTime, Conv::Copy},
    {"AutoPmEnterTime", Item::ParkingEntryTime, Conv::Copy},
    {"sgBatVoltage", Item::CarBatteryVoltage, Conv::Copy},
    {"sgBatCalibrate", Item::BatteryCalibration, Conv::Copy},
    {"CarBatVoltCalib", Item::BatteryCalibration, Conv::Copy},
    {"sgBatSafeVoltage", Item::BatteryProtectVoltage, Conv::Copy},
    {"sgBatStartVoltage", Item::RestartVoltage, Conv::Copy},
    {"sgBatPmVoltage", Item::ParkingJudgeVoltage, Conv::Copy},
    {"sgTempSafeValue", Item::ProtectTemperature, Conv::Copy},
    {"TempSafeValue", Item::ProtectTemperature, Conv::Copy},
    {"sgTempStableValue", Item::RestartTemperature, Conv::Copy},
    {"TempStableValue", Item::RestartTemperature, Conv::Copy},
    {"sePeriod", Item::SecurityLedPeriod, Conv::Copy},
    {"seMdOperating", Item::SecurityLedColour, Conv::Copy},
    {"language", Item::DeviceLanguage, Conv::Copy},
    {"SecurityLEDPeriod", Item::SecurityLedPeriod, Conv::CopyTrimmed},
    {"SecurityLEDOperating", Item::SecurityLedColour, Conv::CopyTrimmed},
    {"SecurityLEDMDWarning", Item::SecurityLedMotionAlert, Conv::CopyTrimmed},
    {"psLcdOffTime", Item::ScreenAutoOffTime, Conv::CopyIfAutoOffOffered},
    {"LcdOffTime", Item::ScreenAutoOffTime, Conv::CopyIfAutoOffOffered},
    {"nmImpactSensi", Item::DrivingImpactSensi, Conv::Int},
    {"GSensorSensi", Item::DrivingImpactSensi, Conv::Int},
    {"pmImpactSensi", Item::ParkingImpactSensi, Conv::Int},
    {"PmImpactSensi", Item::ParkingImpactSensi, Conv::Int},
    {"pmMdSensi", Item::FrontMotionSensi, Conv::Int},
    {"PmMotionSensi", Item::FrontMotionSensi, Conv::Int},
    {"pmMdSensi2", Item::RearMotionSensi, Conv::Int},
    {"PmMotionSensi2", Item::RearMotionSensi, Conv::Int},
    {"videoQuality", Item::VideoQuality, Conv::IntPlusOne},
    {"VideoQuality", Item::VideoQuality, Conv::QualityWord},
    {"audioInEnable", Item::AudioRecEnable, Conv::BoolLower},
    {"pmAutoEnterEnable", Item::AutoParkingEnable, Conv::BoolLower},
    {"pmMdEnable", Item::ParkingMotionEnable, Conv::BoolLower},
    {"sgBatSafeEnable", Item::BatteryProtectEnable, Conv::BoolLower},
    {"sgBatPmEnable", Item::VoltageParkingEnable, Conv::BoolLower},
    {"sgTempSafeEnable", Item::TempProtectEnable, Conv::BoolLower},
    {"seEnable", Item::SecurityLedEnable, Conv::BoolLower},
    {"seMdWarning", Item::SecurityLedMotionAlert, Conv::BoolLower},
    {"factoryReset", Item::FactoryReset, Conv::BoolLower},
    {"AudioRecEnable", Item::AudioRecEnable, Conv::BoolUpper},
    {"AutoPmEnable", Item::AutoParkingEnable, Conv::BoolUpper},
    {"PmMotionEnable", Item::ParkingMotionEnable, Conv::BoolUpper},
    {"CarBatSafeEnable", Item::BatteryProtectEnable, Conv::BoolUpper},
    {"CarBatPmEnable", Item::VoltageParkingEnable, Conv::BoolUpper},
    {"TempSafeEnable", Item::TempProtectEnable, Conv::BoolUpper},
    {"SecurityLEDEnable", Item::SecurityLedEnable, Conv::BoolUpper},
    {"FactoryReset", Item::FactoryReset, Conv::BoolUpper},
    {"CarBatVoltage", Item::CarBatteryVoltage, Conv::BatteryWord},
    {"CarBatSafeVoltage", Item::BatteryProtectVoltage, Conv::TenthsOfVolt},
    {"CarBatStartVoltage", Item::RestartVoltage, Conv::TenthsOfVolt},
    {"CarBatPmVoltage", Item::ParkingJudgeVoltage, Conv::TenthsOfVolt},
    // Keys of older firmware the viewer does not edit.
    {"productName", Item::ModelName, Conv::Ignore},
    {"eventSoundEnable", Item::ModelName, Conv::Ignore},
    {"saFormatEnable", Item::ModelName, Conv::Ignore},
    {"saFormatPeriod", Item::ModelName, Conv::Ignore},
    {"saFormatDays", Item::ModelName, Conv::Ignore},
    {"saLastDays", Item::ModelName, Conv::Ignore},
    {"saRealUseDays", Item::ModelName, Conv::Ignore},
    {"saPmReportEnable", Item::ModelName, Conv::Ignore},
    {"sgLcdSafeEnable", Item::ModelName, Conv::Ignore},
    {"sgLcdSafeValue", Item::ModelName, Conv::Ignore},
    {"sgLcdStableValue", Item::ModelName, Conv::Ignore},
};

// Exact, case-sensitive match. The case carries meaning: "videoQuality" holds a number and
// "VideoQuality" a word, so folding the two would pick the wrong conversion.
const KeyRule* FindRule(std::string_view key) {
  for (const KeyRule& rule : kKeyRules) {
    if (rule.key == key) return &rule;
  }
  return nullptr;
}

// The item's new text, or nothing when the key is to be skipped.
std::optional<std::string> Convert(const KeyRule& rule, std::string_view value, const DeviceSetup& setup) {
  switch (rule.conv) {
    case Conv::Copy:
      return std::string(value);
    case Conv::CopyTrimmed:
      return std::string(TrimWhiteSpace(value));
    case Conv::CopyIfAutoOffOffered:
      // Depends on the flag in the setup being filled, not on anything in the file.
      if (!setup.isOffered(Item::ScreenAutoOff)) return std::nullopt;
      return std::string(value);
    case Conv::Int:
      return FormatInt(WToI(value));
    case Conv::IntPlusOne:
      // Widened before the addition so that the largest int does not overflow. A first-set "2"
      // becomes "3", the same text that HIGH gives.
      return FormatInt(static_cast<long long>(WToI(value)) + 1);
    case Conv::QualityWord:
      if (value == "HIGH") return "3";
      if (value == "MIDDLE") return "2";
      // LOW and every unrecognised word, including one with spaces around it, end up here.
      return "1";
    case Conv::BoolLower:
      return value == "true" ? "1" : "0";
    case Conv::BoolUpper:
      // The two key sets differ in case and the comparison is exact: "true" under an upper-case
      // key reads as off.
      return value == "TRUE" ? "1" : "0";
    case Conv::BatteryWord: {
      const std::string_view word = TrimWhiteSpace(value);
      // "12" is tested first and so wins if both numbers appear; a text with neither counts as 12
      // V.
      if (word.find("12") != std::string_view::npos) return "0";
      return word.find("24") != std::string_view::npos ? "1" : "0";
    }
    case Conv::TenthsOfVolt:
      // Undoes what Tenths() does on writing: "123" in the file is "12.3" in the setup.
      return FormatFixed(WToF(value) / 10.0, 1);
    case Conv::Ignore:
      return std::nullopt;
  }
  return std::nullopt;
}

// The camera's file nests two levels (setup, item). The parser descends recursively, so a
// document nested tens of thousands deep would overflow the stack: anything deeper than
// this is refused as malformed before it is parsed.
constexpr int kMaxNesting = 32;

// Whether elements nest deeper than kMaxNesting. Counts start and end tags only; comments,
// declarations and processing instructions are skipped.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<!--")) {
      at = text.find("-->", at);
      // An unterminated comment hides whatever follows it, so counting stops here and judging the
      // text is left to the parser.
      if (at == std::string_view::npos) break;
    } else if (rest.starts_with("</")) {
      --depth;
    } else if (!rest.starts_with("<?") && !rest.starts_with("<!")) {
      const std::size_t end = text.find('>', at);
      if (end == std::string_view::npos) break;
      // A tag ending in "/>" opens no level, so <item .../> leaves the depth alone. Otherwise the
      // count goes up first: 32 open elements pass and the 33rd is refused. The index end - 1 is
      // at least that of the '<', since '>' comes after it.
      if (text[end - 1] != '/' && ++depth > kMaxNesting) return true;
    }
  }
  return false;
}

// Callers may pass no error object. The success path uses this as well, with the kind None, to
// clear what an earlier call left behind.
void Fail(SetupReadError* error, SetupReadFailure kind, std::string detail = {}) {
  if (error != nullptr) *error = {kind, std::move(detail)};
}

// ---- writing ----

std::string Signed(int value) { return (value >= 0 ? "+" : "") + FormatInt(value); }
std::string IntText(const DeviceSetup& s, Item item) { return FormatInt(WToI(s.get(item))); }
// Only the exact text "1" is on; "01" or "true" would be written as FALSE, which is why items must
// be stored as "0" or "1".
std::string TrueFalse(const DeviceSetup& s, Item item) { return s.get(item) == "1" ? "TRUE" : "FALSE"; }
// "12.0" becomes "120". Formatting with no decimals rounds, so a product slightly under a whole
// number still gives the right tenths.
std::string Tenths(const DeviceSetup& s, Item item) { return FormatFixed(WToF(s.get(item)) * 10.0, 0); }

// Numbers other than 1 and 3 become MIDDLE, so any stored text yields a valid word.
std::string QualityWord(const DeviceSetup& s) {
  switch (WToI(s.get(Item::VideoQuality))) {
    case 1:
      return "LOW";
    case 3:
      return "HIGH";
    default:
      return "MIDDLE";
  }
}

std::string Calibration(const DeviceSetup& s) {
  // The camera's tools compare the single-precision value with zero.
  const float calibration = static_cast<float>(WToF(s.get(Item::BatteryCalibration)));
  // Negative zero compares equal as well, so it also comes out as "+0".
  if (calibration == 0.0f) return "+0";
  const double value = calibration;
  // Only positive values need a sign added; a negative one brings its own: 0.3 gives "+0.3" and
  // -0.3 gives "-0.3".
  return (value > 0 ? "+" : "") + FormatFixed(value, 1);
}

// The file has no key of its own for the ScreenAutoOff switch, so off is expressed as a time of 0.
std::string LcdOffTime(const DeviceSetup& s) {
  if (s.get(Item::ScreenAutoOff) == "0") return "0";
  return IntText(s, Item::ScreenAutoOffTime);
}

// The printed document with CR LF line ends. RapidXml prints a line end, tab or CR inside an
// attribute value as it stands, which would break the value over lines and, turned into
// CR LF, would double a CR: inside a value they become character references, which every
// XML reader, ours too, reads back as the character.
std::string WithFileLineEnds(std::string_view printed) {
  std::string text;
  // Leaves a sixteenth extra for the added CRs and character references; a text that needs more
  // simply grows.
  text.reserve(printed.size() + printed.size() / 16);
  char quote = 0;      // the quote of the attribute value being copied, 0 outside one
  bool inTag = false;  // between '<' and '>' of an element or declaration
  bool inComment = false;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const char c = printed[i];
    if (quote != 0) {
      // Only the quote character that opened the value closes it. RapidXml switches to single
      // quotes when a value contains a double one, so the other kind may appear inside.
      if (c == quote) quote = 0;
      if (c == '\n') {
        text += "&#10;";
      } else if (c == '\r') {
        text += "&#13;";
      } else if (c == '\t') {
        text += "&#9;";
      } else {
        text += c;
      }
      continue;
    }
    // Checked before the tag state, so that quotes and angle brackets inside a comment change
    // nothing. An apostrophe there would otherwise open a value that never closes.
    if (inComment) {
      if (printed.substr(i, 3) == "-->") inComment = false;
    } else if (inTag) {
      if (c == '"' || c == '\'') quote = c;
      if (c == '>') inTag = false;
    } else if (c == '<') {
      // Decided at the '<' itself, by looking ahead: a comment and a tag are never open together.
      inComment = printed.substr(i, 4) == "<!--";
      inTag = !inComment;
    }
    // Reached only outside attribute values, so the CR is added just to the line ends the printer
    // made. A value "A", line end, "B" took the branch above and is now A&#10;B.
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

// One item element of the file with the comments printed before it. The id and comments point at
// string literals, which RapidXml does not copy, so they have to outlive the document.
struct WrittenItem {
  std::vector<const char*> comments;
  const char* id;
  std::string value;
  // When false, the item is left out together with its comments.
  bool written = true;
};

// The order here is the order in the file. The setup must already be held to its ranges, because
// SecurityLedMotionAlert is copied as it stands. HwVersion, the clock items and DeviceLanguage
// have no row, so saving leaves them out. VideoType and EventMode are constants that no SetupItem
// stands behind.
std::vector<WrittenItem> WrittenItems(const DeviceSetup& s) {
  return {
      {{"모델명"}, "Name", s.get(Item::ModelName)},
      {{"소프트웨어 버전"}, "FWVersion", s.get(Item::SwVersion)},
      {{" 충격 감지 감도 (1: 둔감, 2: 보통, 3: 민감) "}, "GSensorSensi", IntText(s, Item::DrivingImpactSensi)},
      {{" 시간대 설정 ", " GMT 시간대 설정 "}, "GMT", Signed(WToI(s.get(Item::TimeZone)))},
      {{" 음성 녹음 사용 여부 "}, "AudioRecEnable", TrueFalse(s, Item::AudioRecEnable)},
      {{" 음성 출력: 0~5 (0: 음소거) "}, "SpeakerVol", IntText(s, Item::SpeakerVolume)},
      {{" 녹화 품질 (0: 보통, 1: 고급, 2: 최고급) "}, "VideoQuality", QualityWord(s)},
      {{}, "VideoType", "0"},
      {{}, "EventMode", "A"},
      {{" 주차 모드 자동 진입 사용 여부 "}, "AutoPmEnable", TrueFalse(s, Item::AutoParkingEnable)},
      {{" 주차 모드 진입 시간: 최대 20 (단위: 분) "}, "AutoPmEnterTime", IntText(s, Item::ParkingEntryTime)},
      {{" 주차 모드 충격 감지 감도 (1: 둔감, 2: 보통, 3: 민감) "},
       "PmImpactSensi",
       IntText(s, Item::ParkingImpactSensi)},
      {{" 동작 감지 사용 여부 "}, "PmMotionEnable", TrueFalse(s, Item::ParkingMotionEnable)},
      {{" 전방 동작 감지 감도 (0: 민감, 1: 보통, 2: 둔감) "}, "PmMotionSensi", IntText(s, Item::FrontMotionSensi)},
      {{" 후방 동작 감지 감도 (0: 민감, 1: 보통, 2: 둔감) "}, "PmMotionSensi2", IntText(s, Item::RearMotionSensi)},
      {{" 차량 배터리 전압 (0: 12V, 1: 24V) "},
       "CarBatVoltage",
       WToI(s.get(Item::CarBatteryVoltage)) == 1 ? "24V" : "12V"},
      {{" 차량 배터리 눈금 조정 "}, "CarBatVoltCalib", Calibration(s)},
      {{" 배터리 보호 모드 사용 여부 "}, "CarBatSafeEnable", TrueFalse(s, Item::BatteryProtectEnable)},
      {{" 배터리 보호 전압 값: 12V의 경우 11.5~12.0, 24V의 경우 23.5~24.0 (단위: 0.1V) "},
       "CarBatSafeVoltage",
       Tenths(s, Item::BatteryProtectVoltage)},
      {{" 전압에 의한 주차 모드 진입 사용 여부 "}, "CarBatPmEnable", TrueFalse(s, Item::VoltageParkingEnable)},
      {{" 주차 모드 판단 전압 값: 12V의 경우 12.5~12.8, 24V의 경우 24.5~24.8 (단위: 0.1V) "},
       "CarBatPmVoltage",
       Tenths(s, Item::ParkingJudgeVoltage)},
      {{" 블랙박스 재시작 판단 전압 값: 12V의 경우 12.1~12.3, 24V의 경우 24.1~24.3 (단위: 0.1V) "},
       "CarBatStartVoltage",
       Tenths(s, Item::RestartVoltage)},
      {{" 온도에 따른 보호 모드 사용 여부 "}, "TempSafeEnable", TrueFalse(s, Item::TempProtectEnable)},
      {{" 보호할 온도: 70~100 (단위: 1℃) "}, "TempSafeValue", IntText(s, Item::ProtectTemperature)},
      {{" 재기동할 온도: 20~40 (단위: 1℃) "}, "TempStableValue", IntText(s, Item::RestartTemperature)},
      {{" 시큐리티 LED 설정 ", " 시큐리티 LED 사용 여부 "}, "SecurityLEDEnable", TrueFalse(s, Item::SecurityLedEnable)},
      {{" 시큐리티 LED 동작 주기: 500~1000 (단위: 1/1000초) "},
       "SecurityLEDPeriod",
       IntText(s, Item::SecurityLedPeriod),
       s.isOffered(Item::SecurityLedPeriod)},
      {{" 동작 감지시 시큐리티 LED 알림 사용 여부 "}, "SecurityLEDMDWarning", s.get(Item::SecurityLedMotionAlert)},
      {{" 시큐리티 LED 색상 선택 0: 블루+화이트, 1: 블루, 2: 화이트 "},
       "SecurityLEDOperating",
       IntText(s, Item::SecurityLedColour)},
      {{" 파워 세이브 설정 ", " 화면 자동 꺼짐 시간 (0: 사용하지 않음, 15~60: 초단위 시간) "},
       "LcdOffTime",
       LcdOffTime(s),
       s.isOffered(Item::ScreenAutoOff)},
      {{" 공장 초기화 ", " 공장 초기화 실행 여부 "}, "FactoryReset", TrueFalse(s, Item::FactoryReset)},
  };
}

}  // namespace

// Only a failure to read is reported here; an empty or malformed text is told apart by
// ParseSetupXML.
bool LoadSetupXML(const std::filesystem::path& file, DeviceSetup& setup, SetupReadError* error) {
  const auto text = ReadFileText(file);
  if (!text) {
    Fail(error, SetupReadFailure::Unreadable);
    return false;
  }
  return ParseSetupXML(*text, setup, error);
}

// Every failure returns before the first item is set, so a refused text leaves the setup as it
// was. Items the text does not mention keep their earlier values, which lets a caller load
// defaults first.
bool ParseSetupXML(std::string_view text, DeviceSetup& setup, SetupReadError* error) {
  if (text.empty()) {
    Fail(error, SetupReadFailure::Empty);
    return false;
  }
  if (NestsTooDeep(text)) {
    Fail(error, SetupReadFailure::Malformed, "elements nested deeper than " + FormatInt(kMaxNesting) + " levels");
    return false;
  }
  // The parser works in place on a zero-terminated copy.
  std::vector<char> bytes(text.begin(), text.end());
  bytes.push_back('\0');

  rapidxml::xml_document<char> document;
  try {
    // Names and values are pointers into bytes, where the parser also decodes character
    // references. The buffer must therefore stay alive and unresized as long as the document is
    // used.
    document.parse<0>(bytes.data());
  } catch (const rapidxml::parse_error& parseError) {
    Fail(error, SetupReadFailure::Malformed, parseError.what());
    return false;
  }

  const rapidxml::xml_node<char>* root = document.first_node();
  while (root != nullptr && root->type() != rapidxml::node_element) root = root->next_sibling();
  // A text without any element is accepted as a setup that changes nothing.
  if (root == nullptr) return true;

  for (auto* child = root->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element) continue;
    // Keys and values come in pairs of neighbouring attributes, whose own names are not looked at.
    // In <item id="GMT" value="+9"/> the value "GMT" finds the TimeZone rule and the next
    // attribute supplies "+9". If a key occurs twice, the later one wins.
    for (auto* attribute = child->first_attribute(); attribute != nullptr; attribute = attribute->next_attribute()) {
      const KeyRule* rule = FindRule({attribute->value(), attribute->value_size()});
      // Moves on by one attribute only, so the next one is tried as a key in its turn.
      if (rule == nullptr) continue;
      auto* valueAttribute = attribute->next_attribute();
      if (valueAttribute == nullptr) break;  // a key without a value to go with it
      if (auto text = Convert(*rule, {valueAttribute->value(), valueAttribute->value_size()}, setup)) {
        setup.set(rule->item, std::move(*text));
      }
      // Steps over the value just used; otherwise a model called "GMT" would be taken for a key on
      // the next round.
      attribute = valueAttribute;
    }
  }
  Fail(error, SetupReadFailure::None);
  return true;
}

// RapidXml leaves a node's last-attribute link unset until the first attribute arrives and
// checks the first link instead; g++ cannot see that once the calls are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::string SetupXmlText(const DeviceSetup& setup) {
  // The limits are applied to a copy, so the caller's setup keeps its texts. The list is a named
  // variable because the document built below points at its ids and comments.
  const std::vector<WrittenItem> items = WrittenItems(HeldToDialogRanges(setup));

  rapidxml::xml_document<char> document;
  auto* declaration = document.allocate_node(rapidxml::node_declaration);
  declaration->append_attribute(document.allocate_attribute("version", "1.0"));
  declaration->append_attribute(document.allocate_attribute("encoding", "UTF-8"));
  document.append_node(declaration);
  auto* root = document.allocate_node(rapidxml::node_element, "setup");
  document.append_node(root);

  for (const WrittenItem& item : items) {
    if (!item.written) continue;
    for (const char* comment : item.comments) {
      root->append_node(document.allocate_node(rapidxml::node_comment, nullptr, comment));
    }
    auto* element = document.allocate_node(rapidxml::node_element, "item");
    // The id has to come before the value: ParseSetupXML takes the attribute that follows a key as
    // its value.
    element->append_attribute(document.allocate_attribute("id", item.id));
    // The value is copied into the document's own memory together with its terminator. The
    // terminator counts for an empty value: RapidXml takes a size of 0 to mean that it should
    // measure the string itself.
    element->append_attribute(document.allocate_attribute(
        "value", document.allocate_string(item.value.c_str(), item.value.size() + 1), 0, item.value.size()));
    root->append_node(element);
  }

  std::string printed;
  // The printer ends every node with a line end, the document node too: the file ends
  // with an empty line.
  rapidxml::print(std::back_inserter(printed), document);

  // Done on the printed text because the printer itself writes bare line feeds.
  return WithFileLineEnds(printed);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool SaveSetupXML(const DeviceSetup& setup, const std::filesystem::path& file, std::string* error) {
  // The camera's own tools clear a read-only mark when they save, so the viewer does too;
  // reading the file never changes it.
  if (const std::optional<std::string> problem = SetupWriteProblem(setup)) {
    // An overlong text is refused rather than cut, and this happens before the file is touched.
    if (error) *error = *problem;
    return false;
  }
  // The whole text is built before the write begins, so the old contents are not at risk while the
  // document is being put together.
  return WriteFileAtomically(file, SetupXmlText(setup), error, {.clearReadOnly = true});
}

}  // namespace vizo
