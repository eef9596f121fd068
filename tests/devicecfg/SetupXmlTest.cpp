/*
 * Covers writing a device setup as XML, reading it back, and the failures on both ways. Most tests
 * start from the dialog's defaults, change a few items, then compare either the printed text, the
 * saved bytes or the whole model after a reload. Reading understands two sets of ids with
 * different value conversions, while writing uses a single set and holds values to the ranges of
 * the dialog's controls. A failed load must leave the model as it was, and a failed save must
 * leave the old file as it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>

#include "devicecfg/SetupXml.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace vizo {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
// A fixed clock keeps the models equal: two setups built at different moments would otherwise
// differ in their date and time items.
constexpr ClockReading kMoment{2012, 3, 5, 9, 7, 0};

// VIZO_SETUP_FIXTURES has to be defined by the build as the folder that holds the sample files.
fs::path Fixture(const char* name) { return fs::path(VIZO_SETUP_FIXTURES) / name; }

// A model as the configuration dialog holds it before loading a file.
DeviceSetup DialogDefaults() {
  DeviceSetup setup;
  // The offered flags decide whether certain rows are written and read, and the reset does not set
  // them. Without this call the LED period and screen-off rows would be absent from the file.
  OfferConfigDialogItems(setup);
  setup.ResetToDefaults(false, kMoment);
  return setup;
}

// The setup after reading an XML text into dialog defaults.
DeviceSetup LoadText(test::TempDir& dir, const std::string& xml, DeviceSetup setup = DialogDefaults()) {
  // The setup is a by-value parameter, so the caller's model stays untouched. Its default argument
  // is evaluated on every call, which gives each load fresh defaults. A second call with the same
  // folder reuses the name setup.xml.
  const fs::path file = dir.WriteFile("setup.xml", xml);
  SetupReadError error;
  EXPECT_TRUE(LoadSetupXML(file, setup, &error)) << error.detail;
  return setup;
}

std::string Items(const std::string& body) { return "<?xml version=\"1.0\"?>\n<setup>\n" + body + "</setup>\n"; }
// The value is pasted in as it stands, so a caller must escape markup characters itself, as in
// "R&amp;D".
std::string Item(const std::string& id, const std::string& value) {
  return "<item id=\"" + id + "\" value=\"" + value + "\"/>\n";
}

// The value written for an id, taken from the printed file.
std::string WrittenValue(const std::string& text, const std::string& id) {
  const std::string key = "id=\"" + id + "\" value=";
  const auto at = text.find(key);
  // Cannot be mistaken for a written value, because the writer escapes "<".
  if (at == std::string::npos) return "<missing>";
  const std::size_t start = at + key.size();
  // The writer uses single quotes around a value that contains double quotes, so the closing quote
  // has to be the same character as the opening one. The returned text still holds its escapes,
  // such as &amp;.
  const char quote = text[start];
  return text.substr(start + 1, text.find(quote, start + 1) - start - 1);
}

// One item held as a text in dialog defaults, and what the file gets for it.
struct WrittenCase {
  SetupItem item;
  const char* held;
  const char* id;
  const char* written;
};

void ExpectWritten(std::span<const WrittenCase> cases) {
  for (const WrittenCase& c : cases) {
    // Fresh defaults for each row keep the cases independent. They also mean a 12 V system, so
    // voltage rows are judged on the 12 V scales unless the row itself changes the battery item.
    DeviceSetup setup = DialogDefaults();
    setup.set(c.item, c.held);
    EXPECT_EQ(WrittenValue(SetupXmlText(setup), c.id), c.written) << c.id << " held as '" << c.held << "'";
  }
}

TEST(SetupXmlWriteTest, DefaultsFileIsByteExact) {
  const DeviceSetup setup = DialogDefaults();
  EXPECT_EQ(SetupXmlText(setup), ReadBytes(Fixture("defaults_expected.xml")));

  // Saving must give the same bytes as the text function. The other write tests can therefore
  // check SetupXmlText without touching the disk.
  test::TempDir dir;
  ASSERT_TRUE(SaveSetupXML(setup, dir.path() / "setup.xml"));
  EXPECT_EQ(ReadBytes(dir.path() / "setup.xml"), ReadBytes(Fixture("defaults_expected.xml")));
}

TEST(SetupXmlWriteTest, RowsOfItemsNotOfferedAreLeftOut) {
  // OfferConfigDialogItems is left out on purpose: a new setup has its optional items not offered,
  // and the reset does not change that.
  DeviceSetup setup;
  setup.ResetToDefaults(true, kMoment);
  EXPECT_EQ(SetupXmlText(setup), ReadBytes(Fixture("defaults_not_offered_expected.xml")));
}

TEST(SetupXmlWriteTest, BothKeySetsNormaliseToTheSameFile) {
  // Both inputs describe the same settings under different ids. One expected file for the two
  // shows that the ids and value forms of the input do not carry over into the output.
  for (const char* input : {"first_set.xml", "second_set.xml"}) {
    DeviceSetup setup = DialogDefaults();
    SetupReadError error;
    ASSERT_TRUE(LoadSetupXML(Fixture(input), setup, &error)) << input << ": " << error.detail;
    EXPECT_EQ(SetupXmlText(setup), ReadBytes(Fixture("custom_expected.xml"))) << input;
  }
}

TEST(SetupXmlReadTest, BothKeySetsLoadTheSameItems) {
  DeviceSetup first = DialogDefaults();
  DeviceSetup second = DialogDefaults();
  ASSERT_TRUE(LoadSetupXML(Fixture("first_set.xml"), first));
  ASSERT_TRUE(LoadSetupXML(Fixture("second_set.xml"), second));
  EXPECT_EQ(first.get(SetupItem::HwVersion), "HW-B");
  EXPECT_EQ(first.get(SetupItem::DeviceLanguage), "ENG");
  EXPECT_EQ(first.get(SetupItem::CarBatteryVoltage), "1");  // first set: copied as read
  // The second set spells the system voltage as text, such as 24V, and the reader turns it into
  // the same "1".
  EXPECT_EQ(second.get(SetupItem::CarBatteryVoltage), "1");
  EXPECT_EQ(first.get(SetupItem::BatteryProtectVoltage), "24.0");
  EXPECT_EQ(second.get(SetupItem::BatteryProtectVoltage), "24.0");
  // Items the second set has no id for stay at their defaults there.
  first.set(SetupItem::HwVersion, second.get(SetupItem::HwVersion));
  // The hardware version and language are levelled by hand so that the comparison below can cover
  // the whole model instead of listing items.
  first.set(SetupItem::DeviceLanguage, second.get(SetupItem::DeviceLanguage));
  EXPECT_EQ(first, second);
}

TEST(SetupXmlReadTest, WrittenFileReadsBackToTheSameModel) {
  DeviceSetup original = DialogDefaults();
  // Holds both kinds of quotes as well as <, > and &, so the round trip goes through every escape
  // used for markup.
  original.set(SetupItem::ModelName, "Cam \"Q\" <it's> & more");
  original.set(SetupItem::SwVersion, "2.1");
  original.set(SetupItem::DrivingImpactSensi, "0");
  // The default "09" would not survive the trip: it is written as "+9" and read back in that form.
  // Values here have to be in the form the writer produces.
  original.set(SetupItem::TimeZone, "-3");
  original.set(SetupItem::AudioRecEnable, "0");
  original.set(SetupItem::VideoQuality, "2");
  original.set(SetupItem::CarBatteryVoltage, "1");
  // The voltages fit the 24 V scales chosen by the battery item above. On a 12 V system the writer
  // would pull them down to the 12 V limits and the models would differ.
  original.set(SetupItem::BatteryProtectVoltage, "23.8");
  original.set(SetupItem::RestartVoltage, "25.0");
  original.set(SetupItem::ParkingJudgeVoltage, "24.6");
  original.set(SetupItem::BatteryCalibration, "+0.3");
  original.set(SetupItem::SecurityLedPeriod, "1990");
  original.set(SetupItem::SecurityLedMotionAlert, "0");
  original.set(SetupItem::SecurityLedColour, "0");
  // Written as 300 only because the screen-off switch is "1" by default; with the switch at "0"
  // the file would get 0.
  original.set(SetupItem::ScreenAutoOffTime, "300");
  original.set(SetupItem::FactoryReset, "1");

  test::TempDir dir;
  ASSERT_TRUE(SaveSetupXML(original, dir.path() / "setup.xml"));
  DeviceSetup reread = DialogDefaults();
  reread.set(SetupItem::TimeZone, "+7");  // a value the file must replace
  ASSERT_TRUE(LoadSetupXML(dir.path() / "setup.xml", reread));
  // Items that are never written, such as the hardware version and the clock texts, match because
  // both models start from the same defaults.
  EXPECT_EQ(reread, original);
}

TEST(SetupXmlWriteTest, ModelNameQuoting) {
  struct Case {
    const char* name;
    const char* written;  // between the quotes, with the quote character first
  } cases[] = {
      {"plain", "\"plain\""},
      {"it's", "\"it's\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"it's \"x\"", "'it&apos;s \"x\"'"},
      {"a&b<c>", "\"a&amp;b&lt;c&gt;\""},
  };
  // Double quotes are the normal choice. Single quotes are used once the name contains a double
  // quote, and only then must an apostrophe be written as &apos;.
  for (const Case& c : cases) {
    DeviceSetup setup = DialogDefaults();
    setup.set(SetupItem::ModelName, c.name);
    const std::string text = SetupXmlText(setup);
    // Searching for the whole element up to "/>" proves that nothing follows the closing quote.
    EXPECT_NE(text.find(std::string("<item id=\"Name\" value=") + c.written + "/>"), std::string::npos) << c.name;
  }
}

TEST(SetupXmlWriteTest, ValueConversions) {
  // Number items use the leading integer, so " 7th" gives 7 and "loud" gives 0. On/off items need
  // exactly "1". An unknown quality becomes MIDDLE, a zero calibration becomes "+0" whatever its
  // sign or decimals, and voltages are stored in tenths, so 12.0 becomes 120.
  const WrittenCase cases[] = {
      {SetupItem::TimeZone, "09", "GMT", "+9"},
      {SetupItem::TimeZone, "-05", "GMT", "-5"},
      {SetupItem::TimeZone, "0", "GMT", "+0"},
      {SetupItem::TimeZone, "", "GMT", "+0"},
      {SetupItem::BatteryCalibration, "0.0", "CarBatVoltCalib", "+0"},
      {SetupItem::BatteryCalibration, "-0", "CarBatVoltCalib", "+0"},
      {SetupItem::BatteryCalibration, "0.3", "CarBatVoltCalib", "+0.3"},
      {SetupItem::BatteryCalibration, "-0.2", "CarBatVoltCalib", "-0.2"},
      {SetupItem::BatteryCalibration, "abc", "CarBatVoltCalib", "+0"},
      {SetupItem::VideoQuality, "1", "VideoQuality", "LOW"},
      {SetupItem::VideoQuality, "2", "VideoQuality", "MIDDLE"},
      {SetupItem::VideoQuality, "3", "VideoQuality", "HIGH"},
      {SetupItem::VideoQuality, "7", "VideoQuality", "MIDDLE"},
      {SetupItem::VideoQuality, "", "VideoQuality", "MIDDLE"},
      {SetupItem::AudioRecEnable, "1", "AudioRecEnable", "TRUE"},
      {SetupItem::AudioRecEnable, " 1", "AudioRecEnable", "FALSE"},
      {SetupItem::AudioRecEnable, "2", "AudioRecEnable", "FALSE"},
      {SetupItem::CarBatteryVoltage, "1", "CarBatVoltage", "24V"},
      {SetupItem::CarBatteryVoltage, "0", "CarBatVoltage", "12V"},
      {SetupItem::CarBatteryVoltage, "2", "CarBatVoltage", "12V"},
      {SetupItem::BatteryProtectVoltage, "12.0", "CarBatSafeVoltage", "120"},
      {SetupItem::RestartVoltage, "12.9", "CarBatStartVoltage", "129"},
      {SetupItem::ParkingJudgeVoltage, "x", "CarBatPmVoltage", "120"},  // held to the scale: 12.0 V
      {SetupItem::DrivingImpactSensi, " 7th", "GSensorSensi", "7"},
      {SetupItem::SpeakerVolume, "loud", "SpeakerVol", "0"},
      {SetupItem::SecurityLedMotionAlert, "1", "SecurityLEDMDWarning", "1"},
      {SetupItem::SecurityLedMotionAlert, " yes ", "SecurityLEDMDWarning", "0"},  // on or off, nothing else
      {SetupItem::ModelName, "VZ-2", "Name", "VZ-2"},
  };
  ExpectWritten(cases);
}

// A file read with values no control of the dialog can make is written back within the
// dialog's ranges: each value at the nearest end (or step) of its control's scale.
TEST(SetupXmlWriteTest, ValuesAreHeldToTheDialogsRanges) {
  // The extremes of int are included because negating or scaling them could overflow. Steps count
  // too: 87 degrees falls to 85 on a scale from 70 in steps of 5. The screen time has a scale of
  // 15 to 60, yet 180 is kept while 999 drops to 60. "1e999" ends at 70, just as a plain 1 would,
  // but the calibration does follow the exponent: "1e38" reaches +9.9.
  const WrittenCase cases[] = {
      {SetupItem::SpeakerVolume, "-2147483648", "SpeakerVol", "0"},
      {SetupItem::SpeakerVolume, "6", "SpeakerVol", "5"},
      {SetupItem::ProtectTemperature, "1e999", "TempSafeValue", "70"},
      {SetupItem::ProtectTemperature, "87", "TempSafeValue", "85"},
      {SetupItem::ScreenAutoOffTime, "-1", "LcdOffTime", "15"},
      {SetupItem::ScreenAutoOffTime, "45", "LcdOffTime", "45"},
      {SetupItem::ScreenAutoOffTime, "180", "LcdOffTime", "180"},
      {SetupItem::ScreenAutoOffTime, "999", "LcdOffTime", "60"},
      {SetupItem::DrivingImpactSensi, "12", "GSensorSensi", "9"},
      {SetupItem::ParkingImpactSensi, "0", "PmImpactSensi", "1"},
      {SetupItem::FrontMotionSensi, "2147483647", "PmMotionSensi", "3"},
      {SetupItem::ParkingEntryTime, "90", "AutoPmEnterTime", "20"},
      {SetupItem::SecurityLedPeriod, "5", "SecurityLEDPeriod", "100"},
      {SetupItem::SecurityLedColour, "7", "SecurityLEDOperating", "2"},
      {SetupItem::BatteryProtectVoltage, "99.9", "CarBatSafeVoltage", "125"},
      {SetupItem::RestartVoltage, "24.3", "CarBatStartVoltage", "130"},  // a 24 V value on a 12 V system
      {SetupItem::TimeZone, "+99", "GMT", "+13"},
      {SetupItem::TimeZone, "-2147483648", "GMT", "-12"},
      {SetupItem::BatteryCalibration, "1e38", "CarBatVoltCalib", "+9.9"},
      {SetupItem::BatteryCalibration, "-50", "CarBatVoltCalib", "-9.9"},
  };
  ExpectWritten(cases);
}

TEST(SetupXmlWriteTest, OverLongTextsAreRefusedNotCut) {
  for (const SetupItem item : {SetupItem::ModelName, SetupItem::SwVersion}) {
    test::TempDir dir;
    DeviceSetup setup = DialogDefaults();
    // 10 << 20 is 10,485,760 bytes. The save has to fail with a message and create no file,
    // instead of storing a shortened text.
    setup.set(item, std::string(10 << 20, 'N'));
    std::string error;
    EXPECT_FALSE(SaveSetupXML(setup, dir.path() / "setup.xml", &error));
    EXPECT_NE(error.find("longer than 64 bytes"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.path() / "setup.xml"));
    // Exactly 64 bytes is still accepted, so the limit is inclusive. Saving to the same path also
    // shows that the refusal left nothing in the way.
    setup.set(item, std::string(64, 'N'));
    EXPECT_TRUE(SaveSetupXML(setup, dir.path() / "setup.xml", &error)) << error;
  }
}

// A line end or tab inside a value stays inside it: written as a character reference, it
// neither breaks the file's lines (nor doubles a CR) and reads back as itself.
TEST(SetupXmlWriteTest, LineBreaksInValuesStayInsideTheirValue) {
  DeviceSetup setup = DialogDefaults();
  setup.set(SetupItem::ModelName, "two\r\nlines\tand\n\"quotes\"");
  setup.set(SetupItem::SwVersion, "v\r1");
  const std::string text = SetupXmlText(setup);
  // The name contains double quotes, so it is wrapped in single quotes and its own double quotes
  // appear unescaped.
  EXPECT_EQ(WrittenValue(text, "Name"), "two&#13;&#10;lines&#9;and&#10;\"quotes\"");
  EXPECT_EQ(text.find("\r\r"), std::string::npos);
  // Lines of the file end in CR LF. A bare LF would mean that a line break from a value had leaked
  // into the file's layout.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << at;
  }
  test::TempDir dir;
  ASSERT_TRUE(SaveSetupXML(setup, dir.path() / "setup.xml"));
  DeviceSetup reread = DialogDefaults();
  ASSERT_TRUE(LoadSetupXML(dir.path() / "setup.xml", reread));
  // XML attribute normalisation turns a raw tab or line end into a space, while a character
  // reference is kept. This check therefore depends on the references written above.
  EXPECT_EQ(reread.get(SetupItem::ModelName), setup.get(SetupItem::ModelName));
  EXPECT_EQ(reread.get(SetupItem::SwVersion), "v\r1");
}

TEST(SetupXmlWriteTest, ScreenAutoOffOffWritesZeroAndLedPeriodFollowsItsFlag) {
  DeviceSetup setup = DialogDefaults();
  setup.set(SetupItem::ScreenAutoOff, "0");
  // One row of the file carries both the switch and the time. With the switch off it holds 0, and
  // the 60 kept in the model is not saved.
  setup.set(SetupItem::ScreenAutoOffTime, "60");
  EXPECT_EQ(WrittenValue(SetupXmlText(setup), "LcdOffTime"), "0");

  setup.setOffered(SetupItem::SecurityLedPeriod, false);
  const std::string text = SetupXmlText(setup);
  EXPECT_EQ(text.find("SecurityLEDPeriod"), std::string::npos);
  // The label that belongs to the row has to disappear with it, while the other optional row
  // stays.
  EXPECT_EQ(text.find("동작 주기"), std::string::npos);
  EXPECT_NE(text.find("LcdOffTime"), std::string::npos);
  // Never written: clock items, hardware version, device language.
  for (const char* absent : {"hwVersion", "language", "KOR", "2012"}) EXPECT_EQ(text.find(absent), std::string::npos);
}

// The two id sets treat the same text differently. sePeriod copies " 750 " as it is, but
// SecurityLEDPeriod trims it to "750". videoQuality counts from 0, so 2 becomes 3, while
// VideoQuality matches words and falls back to 1. On/off words are case-sensitive: AudioRecEnable
// wants TRUE and audioInEnable wants true. Values are not held to a range on reading: a voltage of
// "abc" becomes "0.0", and limits apply only when the file is written.
TEST(SetupXmlReadTest, KeyConversions) {
  struct Case {
    const char* key;
    const char* value;
    SetupItem item;
    const char* held;
  } cases[] = {
      {"GMT", "09", SetupItem::TimeZone, "09"},
      {"gmt", " -05x", SetupItem::TimeZone, " -05x"},
      {"Name", " a b ", SetupItem::ModelName, " a b "},
      {"SecurityLEDPeriod", " 750\t", SetupItem::SecurityLedPeriod, "750"},
      {"sePeriod", " 750 ", SetupItem::SecurityLedPeriod, " 750 "},
      {"SecurityLEDMDWarning", " 1 ", SetupItem::SecurityLedMotionAlert, "1"},
      {"GSensorSensi", " 07 ", SetupItem::DrivingImpactSensi, "7"},
      {"pmMdSensi2", "two", SetupItem::RearMotionSensi, "0"},
      {"videoQuality", "2", SetupItem::VideoQuality, "3"},
      {"videoQuality", "", SetupItem::VideoQuality, "1"},
      {"VideoQuality", "HIGH", SetupItem::VideoQuality, "3"},
      {"VideoQuality", "MIDDLE", SetupItem::VideoQuality, "2"},
      {"VideoQuality", "LOW", SetupItem::VideoQuality, "1"},
      {"VideoQuality", "low", SetupItem::VideoQuality, "1"},
      {"VideoQuality", "", SetupItem::VideoQuality, "1"},
      {"VideoQuality", "high", SetupItem::VideoQuality, "1"},
      {"AudioRecEnable", "TRUE", SetupItem::AudioRecEnable, "1"},
      {"AudioRecEnable", "True", SetupItem::AudioRecEnable, "0"},
      {"AudioRecEnable", "true", SetupItem::AudioRecEnable, "0"},
      {"AudioRecEnable", "1", SetupItem::AudioRecEnable, "0"},
      {"audioInEnable", "true", SetupItem::AudioRecEnable, "1"},
      {"audioInEnable", "TRUE", SetupItem::AudioRecEnable, "0"},
      {"audioInEnable", "yes", SetupItem::AudioRecEnable, "0"},
      {"seMdWarning", "true", SetupItem::SecurityLedMotionAlert, "1"},
      {"FactoryReset", "TRUE", SetupItem::FactoryReset, "1"},
      {"CarBatVoltage", "24V", SetupItem::CarBatteryVoltage, "1"},
      {"CarBatVoltage", " 24V ", SetupItem::CarBatteryVoltage, "1"},
      {"CarBatVoltage", "12V", SetupItem::CarBatteryVoltage, "0"},
      {"CarBatVoltage", "12/24", SetupItem::CarBatteryVoltage, "0"},
      {"CarBatVoltage", "", SetupItem::CarBatteryVoltage, "0"},
      {"sgBatVoltage", "1", SetupItem::CarBatteryVoltage, "1"},
      {"CarBatSafeVoltage", "120", SetupItem::BatteryProtectVoltage, "12.0"},
      {"CarBatStartVoltage", "243", SetupItem::RestartVoltage, "24.3"},
      {"CarBatPmVoltage", "abc", SetupItem::ParkingJudgeVoltage, "0.0"},
      {"sgBatPmVoltage", "12.5", SetupItem::ParkingJudgeVoltage, "12.5"},
      {"CarBatVoltCalib", "-0.2", SetupItem::BatteryCalibration, "-0.2"},
      {"LcdOffTime", "0", SetupItem::ScreenAutoOffTime, "0"},
      {"psLcdOffTime", "45", SetupItem::ScreenAutoOffTime, "45"},
      {"language", "RUS", SetupItem::DeviceLanguage, "RUS"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // One item per file, so the result cannot come from another key that maps to the same item.
    const DeviceSetup setup = LoadText(dir, Items(Item(c.key, c.value)));
    EXPECT_EQ(setup.get(c.item), c.held) << c.key << "=\"" << c.value << "\"";
  }
}

TEST(SetupXmlReadTest, OnlyAttributeValuesAreMatched) {
  test::TempDir dir;
  // Names of elements and attributes play no part; a key's value is the attribute after it,
  // and the walk resumes after that value; a key that ends its element is skipped.
  const DeviceSetup setup = LoadText(dir,
                                     "<a>\n"
                                     "  <x one=\"GMT\" two=\"Name\" three=\"SpeakerVol\" four=\"1\"/>\n"
                                     "  <y p=\"junk\" q=\"FWVersion\" r=\"9.9\"/>\n"
                                     "  <z k=\"GSensorSensi\"/>\n"
                                     "  <item id=\"TempSafeValue\" value=\"75\"/>text\n"
                                     "  <item id=\"TempSafeValue\" value=\"80\"><inner id=\"GMT\" v=\"+1\"/></item>\n"
                                     "  <item id=\"productName\" value=\"GMT\"/>\n"
                                     "</a>\n");
  // GMT takes the next attribute value, here the text "Name". The later GMT keys do not replace
  // it: one sits in an element nested inside an item, the other is the last value of its element
  // and has nothing after it.
  EXPECT_EQ(setup.get(SetupItem::TimeZone), "Name");
  // After GMT has used up "Name", the walk goes on at SpeakerVol and pairs it with "1".
  EXPECT_EQ(setup.get(SetupItem::SpeakerVolume), "1");
  // "Name" was consumed as a value, so it did not also act as a key and take "SpeakerVol" as the
  // model name.
  EXPECT_EQ(setup.get(SetupItem::ModelName), "");
  // "junk" is no known key, so it is passed over alone and FWVersion still finds its value.
  EXPECT_EQ(setup.get(SetupItem::SwVersion), "9.9");
  // The key is the last attribute of its element, so no value is taken from the next element and
  // the default 5 remains.
  EXPECT_EQ(setup.get(SetupItem::DrivingImpactSensi), "5");
  EXPECT_EQ(setup.get(SetupItem::ProtectTemperature), "80");  // the last occurrence wins
}

TEST(SetupXmlReadTest, ScreenAutoOffTimeIsReadOnlyWhileOffered) {
  // Prepared without offering the dialog's items, so the screen time keeps its default 30 although
  // the file says 60.
  DeviceSetup notOffered;
  notOffered.ResetToDefaults(true, kMoment);
  test::TempDir dir;
  const DeviceSetup setup = LoadText(dir, Items(Item("LcdOffTime", "60") + Item("GMT", "+3")), notOffered);
  EXPECT_EQ(setup.get(SetupItem::ScreenAutoOffTime), "30");
  EXPECT_EQ(setup.get(SetupItem::TimeZone), "+3");  // the walk goes on past the ignored key
}

TEST(SetupXmlReadTest, EntitiesAndUtf8ValuesReadAsText) {
  test::TempDir dir;
  // Entities are decoded before the value is stored, and the UTF-8 bytes pass through unchanged.
  const DeviceSetup setup = LoadText(dir, Items(Item("Name", "R&amp;D &lt;1&gt; 카메라")));
  EXPECT_EQ(setup.get(SetupItem::ModelName), "R&D <1> 카메라");

  const DeviceSetup withMark = LoadText(dir, "\xEF\xBB\xBF" + Items(Item("GMT", "+2")));  // byte-order mark skipped
  EXPECT_EQ(withMark.get(SetupItem::TimeZone), "+2");
}

TEST(SetupXmlReadTest, FailuresLeaveTheModelAsItWas) {
  struct Case {
    // More than a label: rows whose name begins with "nested" get their file generated below, and
    // "nested 33 deep" selects the smaller depth. Renaming such a row changes what it tests.
    const char* name;
    const char* content;  // nullptr: no file at all
    SetupReadFailure kind;
  } cases[] = {
      {"missing file", nullptr, SetupReadFailure::Unreadable},
      {"a folder", "folder", SetupReadFailure::Unreadable},
      {"empty file", "", SetupReadFailure::Empty},
      {"unclosed root", "<setup><item id=\"GMT\" value=\"+1\"/>", SetupReadFailure::Malformed},
      {"broken attribute", "<setup><item id=\"GMT\" value=+1/></setup>", SetupReadFailure::Malformed},
      {"plain text", "GMT=+1", SetupReadFailure::Malformed},
      {"cut off", "<setup><item id=\"GMT\" value=\"+1", SetupReadFailure::Malformed},
      {"bad entity", "<setup><item id=\"GMT\" value=\"&#xZZ;\"/></setup>", SetupReadFailure::Malformed},
      {"nested 70,000 deep", nullptr, SetupReadFailure::Malformed},  // would overflow the parser's stack
      {"nested 33 deep", nullptr, SetupReadFailure::Malformed},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    fs::path file = dir.path() / "setup.xml";
    // The string_view makes this a comparison of text; two char pointers would compare addresses.
    // The word "folder" is a marker and is never written to a file.
    if (c.content && c.content == std::string_view("folder")) {
      fs::create_directory(file);
    } else if (std::string_view(c.name).starts_with("nested")) {
      // 33 levels is just past what is accepted, and 70,000 shows that the depth is refused before
      // the parser can recurse into it. The tags are balanced, so depth is the only reason to
      // refuse.
      const std::size_t depth = std::string_view(c.name) == "nested 33 deep" ? 33 : 70000;
      std::string deep;
      for (std::size_t i = 0; i < depth; ++i) deep += "<a>";
      for (std::size_t i = 0; i < depth; ++i) deep += "</a>";
      dir.WriteFile("setup.xml", deep);
    } else if (c.content) {
      dir.WriteFile("setup.xml", c.content);
    }
    DeviceSetup setup = DialogDefaults();
    // A value that differs from the defaults, so a load that reset the model on failure would be
    // noticed too.
    setup.set(SetupItem::ModelName, "kept");
    const DeviceSetup before = setup;
    SetupReadError error;
    EXPECT_FALSE(LoadSetupXML(file, setup, &error)) << c.name;
    EXPECT_EQ(error.kind, c.kind) << c.name;
    // The unclosed root row contains a complete GMT item ahead of the error. Equality here means
    // that nothing is applied until the whole text has proved readable.
    EXPECT_EQ(setup, before) << c.name;
    if (c.kind == SetupReadFailure::Malformed) {
      EXPECT_FALSE(error.detail.empty()) << c.name;
    }
  }
}

TEST(SetupXmlReadTest, NestingUpToTheLimitIsRead) {
  test::TempDir dir;
  // The tags inside the XML comment must not count towards the depth. Setup plus 30 nested
  // elements makes 31 levels, but counting these three as well would make 34, which is more than
  // the 33 refused above.
  std::string text = "<setup><item id=\"GMT\" value=\"+3\"/><!-- <a><a><a> -->";
  for (int i = 0; i < 30; ++i) text += "<a x=\"1\">";
  for (int i = 0; i < 30; ++i) text += "</a>";
  EXPECT_EQ(LoadText(dir, text + "</setup>").get(SetupItem::TimeZone), "+3");
}

TEST(SetupXmlReadTest, ClosingTagNamesAreNotChecked) {
  // The parser's default flags do not compare closing tag names; the camera's files rely on
  // nothing more than well-nested tags.
  test::TempDir dir;
  // The misspelt closing tag still closes the item, so the nesting stays balanced. A tag left open
  // is a different matter and makes the load fail as malformed.
  const DeviceSetup setup = LoadText(dir, "<setup><item id=\"GMT\" value=\"+1\"></itme></setup>");
  EXPECT_EQ(setup.get(SetupItem::TimeZone), "+1");
}

TEST(SetupXmlReadTest, ADocumentWithoutElementsChangesNothing) {
  test::TempDir dir;
  // A root without children is a valid file and loads successfully, unlike a file of zero bytes,
  // which is reported as Empty.
  const DeviceSetup setup = LoadText(dir, "<?xml version=\"1.0\"?>\n<!-- nothing -->\n<setup/>\n");
  EXPECT_EQ(setup, DialogDefaults());
}

// Reading never changes the file; only saving clears a read-only mark, as the camera's tools do.
TEST(SetupXmlReadTest, ReadingLeavesTheModeAndSavingClearsTheReadOnlyMark) {
  test::TempDir dir;
  const fs::path file = dir.WriteFile("setup.xml", Items(Item("GMT", "+1")));
  // Read permission for everyone and write permission for no one, the state of a file marked
  // read-only.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  DeviceSetup setup = DialogDefaults();
  ASSERT_TRUE(LoadSetupXML(file, setup));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(SaveSetupXML(setup, file));
  // Saving adds the owner's write bit and nothing more; the read bits of group and others have to
  // survive the save.
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(SetupXmlWriteTest, UnwritablePlacesReportFailureAndWriteNothing) {
  test::TempDir dir;
  const DeviceSetup setup = DialogDefaults();
  EXPECT_FALSE(SaveSetupXML(setup, dir.path() / "missing" / "setup.xml"));
  // Saving does not create parent folders, so a wrong path leaves no trace.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  // An ordinary file stands where the path needs a folder. The save has to fail and leave its
  // content alone.
  const fs::path notAFolder = dir.WriteFile("card", "x");
  EXPECT_FALSE(SaveSetupXML(setup, notAFolder / "setup.xml"));
  EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST(SetupXmlWriteTest, ReadOnlyFolderRefusesTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
  test::TempDir dir;
  fs::create_directory(dir.path() / "ro");
  // Without the write bit no file can be created in the folder. The execute bit stays so that the
  // exists check below can still look inside.
  fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(SaveSetupXML(DialogDefaults(), dir.path() / "ro" / "setup.xml"));
  EXPECT_FALSE(fs::exists(dir.path() / "ro" / "setup.xml"));
}

TEST(SetupXmlWriteTest, AFullDiskKeepsTheOldFileAndCreatesNoEmptyOne) {
  test::TempDir dir;
  const std::string old = Items(Item("GMT", "+1"));
  const fs::path file = dir.WriteFile("setup.xml", old);
  {
    // Lives only inside this block, so the checks after it run without the simulated full disk.
    // The limit has to stay below the size of the defaults file, or the save would succeed.
    test::FullDisk disk(1000);  // the defaults file is larger than this
    std::string error;
    EXPECT_FALSE(SaveSetupXML(DialogDefaults(), file, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SaveSetupXML(DialogDefaults(), dir.path() / "new.xml"));
  }
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_FALSE(fs::exists(dir.path() / "new.xml"));
  // One entry means that the old file is the only thing in the folder, so a temporary file left
  // behind by a failed save would be caught as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(SetupXmlWriteTest, SavingReplacesALongerFileWhole) {
  test::TempDir dir;
  // Filler longer than the new content: if the save wrote over the start without shortening the
  // file, the remaining x bytes would break the comparison.
  const fs::path file = dir.WriteFile("setup.xml", std::string(20000, 'x'));
  ASSERT_TRUE(SaveSetupXML(DialogDefaults(), file));
  EXPECT_EQ(ReadBytes(file), ReadBytes(Fixture("defaults_expected.xml")));
}

}  // namespace
}  // namespace vizo
