/*
 * Checks the rules that turn stored setup texts into control positions and back, using tables of
 * literal inputs and expected results. The slider tests look up a rule by id and convert between
 * position and shown text, on a 12 V or a 24 V scale. The remaining tests convert volt texts to
 * tenths, or change a DeviceSetup in place and read its items back. Table loops that change a
 * setup build a new one for each row, so an earlier row cannot affect a later one.
 */
#include <gtest/gtest.h>

#include "devicecfg/ConfigLayout.h"
#include "devicecfg/ConfigRules.h"

namespace vizo {
namespace {

struct SliderCase {
  int slider;
  // Picks the scale of the voltage sliders: position 2 of slider 1198 shows 12.0 with false and
  // 24.0 with true.
  bool volt24;
  int position;
  const char* text;
};

// Positions and the item texts they stand for; each row holds both ways.
constexpr SliderCase kSliderCases[] = {
    {1111, false, 0, "0"},      {1111, false, 5, "5"},    {1201, false, 0, "15"},   {1201, false, 9, "60"},
    {1091, false, 0, "0"},      {1091, false, 9, "9"},    {1092, false, 0, "1"},    {1092, false, 2, "3"},
    {1093, false, 1, "2"},      {1094, false, 2, "3"},    {1102, false, 0, "5"},    {1102, false, 1, "10"},
    {1102, false, 3, "20"},     {1190, false, 0, "70"},   {1190, false, 4, "90"},   {1190, false, 6, "100"},
    {1191, false, 0, "20"},     {1191, false, 8, "60"},   {1105, false, 0, "100"},  {1105, false, 40, "500"},
    {1105, false, 190, "2000"}, {1198, false, 0, "11.8"}, {1198, false, 2, "12.0"}, {1198, false, 7, "12.5"},
    {1198, true, 0, "23.8"},    {1198, true, 2, "24.0"},  {1198, true, 7, "24.5"},  {1199, false, 3, "12.3"},
    {1199, false, 10, "13.0"},  {1199, true, 0, "24.0"},  {1199, true, 10, "25.0"}, {1200, false, 2, "12.2"},
    {1200, true, 5, "24.5"},
};

// The rows fit a lowest value plus a fixed step. Slider 1105 at position 40 shows 100 + 40 * 10 =
// 500, and the text 500 leads back to (500 - 100) / 10 = 40.
TEST(ConfigRulesTest, SliderPositionsAndValuesBothWays) {
  for (const SliderCase& c : kSliderCases) {
    const SliderRule* rule = FindSliderRule(c.slider);
    // Must be an ASSERT: the checks below dereference the rule, so the test has to stop when the
    // lookup returns null.
    ASSERT_NE(rule, nullptr) << c.slider;
    EXPECT_EQ(SliderValueText(*rule, c.position, c.volt24), c.text) << c.slider << " at " << c.position;
    EXPECT_EQ(SliderPosition(*rule, c.text, c.volt24), c.position) << c.slider << " showing " << c.text;
  }
}

TEST(ConfigRulesTest, ValuesOffTheScaleSitAtItsNearestEnd) {
  // Text without a number counts as 0 and lands on the lowest position, and a number too large for
  // an int lands on the highest. A value between two steps takes a step beside it: 12 on the 5,
  // 10, 15, 20 scale gives position 1. Spaces around the number do no harm, so " 750 " gives (750
  // - 100) / 10 = 65.
  const struct {
    int slider;
    bool volt24;
    const char* text;
    int position;
  } cases[] = {
      {1102, false, "45", 3},           {1102, false, "0", 0},  {1105, false, "5000", 190}, {1105, false, "-20", 0},
      {1190, false, "abc", 0},          {1091, false, "12", 9}, {1198, false, "24.0", 7},   {1198, true, "12.0", 0},
      {1199, false, "99999999999", 10}, {1111, false, "", 0},   {1102, false, "12", 1},     {1105, false, " 750 ", 65},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SliderPosition(*FindSliderRule(c.slider), c.text, c.volt24), c.position) << c.slider << " " << c.text;
  // Positions are clamped as well as texts: 9 is past the last step of slider 1102 and shows 20,
  // while -1 shows 5.
  EXPECT_EQ(SliderValueText(*FindSliderRule(1102), 9, false), "20");
  EXPECT_EQ(SliderValueText(*FindSliderRule(1102), -1, false), "5");
  EXPECT_EQ(FindSliderRule(1000), nullptr);
}

TEST(ConfigRulesTest, EverySliderOfTheLayoutHasARule) {
  // Ties two tables together: a slider added to the layout without a matching rule fails here with
  // its id.
  for (const cfgdlg::SliderPlace& place : cfgdlg::kSliders) EXPECT_NE(FindSliderRule(place.id), nullptr) << place.id;
}

TEST(ConfigRulesTest, VoltTenthsTruncateWithoutBinaryError) {
  const struct {
    const char* text;
    // Tenths of a volt, so 120 volts becomes 1200. Further decimals are cut rather than rounded
    // (12.35 gives 123), text without a number gives 0, and huge values stop at 1000000000.
    // Decimals such as 12.3 have no exact binary form, so multiplying by ten and truncating could
    // end one tenth low.
    int tenths;
  } cases[] = {{"12.3", 123}, {"12.2", 122}, {"24.3", 243}, {"11.8", 118}, {"12.35", 123},
               {"120", 1200}, {"", 0},       {"x", 0},      {"-0.2", -2},  {"1e300", 1000000000}};
  for (const auto& c : cases) EXPECT_EQ(VoltTenths(c.text), c.tenths) << c.text;
  EXPECT_EQ(VoltText(120), "12.0");
  EXPECT_EQ(VoltText(243), "24.3");
}

struct Voltages {
  const char* protect;
  const char* restart;
  const char* parking;
};

DeviceSetup WithVoltages(const char* system, Voltages v) {
  DeviceSetup setup;
  setup.set(SetupItem::CarBatteryVoltage, system);
  setup.set(SetupItem::BatteryProtectVoltage, v.protect);
  setup.set(SetupItem::RestartVoltage, v.restart);
  setup.set(SetupItem::ParkingJudgeVoltage, v.parking);
  return setup;
}

TEST(ConfigRulesTest, BatterySwitchMovesTheVoltagesAcross) {
  const struct {
    const char* from;
    bool to24;
    Voltages before;
    Voltages after;
  } cases[] = {
      {"0", true, {"12.0", "12.3", "12.2"}, {"24.0", "24.3", "24.2"}},
      {"1", false, {"24.0", "24.3", "24.2"}, {"12.0", "12.3", "12.2"}},
      // Already on the new scale: only written again as "%.1f".
      {"0", true, {"24", "24.0", "24.5"}, {"24.0", "24.0", "24.5"}},
      {"1", false, {"12.8", "13", "12.1"}, {"12.8", "13.0", "12.1"}},
      // The thresholds: protection above 12.8 / below 23.8, restart above 13.0 / below 24.0,
      // parking above 13.0 / below 24.5.
      {"0", true, {"23.7", "23.9", "24.4"}, {"35.7", "35.9", "36.4"}},
      {"1", false, {"12.9", "13.1", "13.1"}, {"0.9", "1.1", "1.1"}},
      {"0", true, {"", "x", "-1"}, {"12.0", "12.0", "11.0"}},
  };
  // A voltage moves by 12 only when it lies outside the range of the new scale. Going to 24 V, a
  // protection value of 23.7 is below 23.8 and becomes 35.7, while 24 stays and is only rewritten
  // as 24.0. Empty text counts as 0 and becomes 12.0.
  for (const auto& c : cases) {
    DeviceSetup setup = WithVoltages(c.from, c.before);
    SwitchBatteryVoltage(setup, c.to24);
    EXPECT_EQ(setup.get(SetupItem::CarBatteryVoltage), c.to24 ? "1" : "0");
    EXPECT_EQ(setup.get(SetupItem::BatteryProtectVoltage), c.after.protect) << c.before.protect;
    EXPECT_EQ(setup.get(SetupItem::RestartVoltage), c.after.restart) << c.before.restart;
    EXPECT_EQ(setup.get(SetupItem::ParkingJudgeVoltage), c.after.parking) << c.before.parking;
    EXPECT_EQ(IsBattery24Volt(setup), c.to24);
  }
}

TEST(ConfigRulesTest, ScreenAutoOffHeldToTheFourDurations) {
  const struct {
    const char* autoOff;
    const char* time;
    // Place of the duration in the list 30, 60, 180, 300. A time that is not in the list falls
    // back to index 0, so 45 becomes 30.
    int index;
    const char* shown;
  } cases[] = {{"1", "30", 0, "30"}, {"1", "60", 1, "60"}, {"0", "180", 2, "180"}, {"1", "300", 3, "300"},
               {"1", "45", 0, "30"}, {"0", "0", 0, "30"},  {"1", "", 0, "30"},     {"1", " 60x", 1, "60"}};
  for (const auto& c : cases) {
    DeviceSetup setup;
    setup.set(SetupItem::ScreenAutoOff, c.autoOff);
    setup.set(SetupItem::ScreenAutoOffTime, c.time);
    EXPECT_EQ(NormalizeScreenAutoOff(setup), c.index) << c.time;
    EXPECT_EQ(setup.get(SetupItem::ScreenAutoOffTime), c.shown) << c.time;
    // The on/off item ends up as "1" even in the rows that start with "0".
    EXPECT_EQ(setup.get(SetupItem::ScreenAutoOff), "1") << c.time;
  }
}

TEST(ConfigRulesTest, SwitchItemsAreRewrittenAsNumbers) {
  DeviceSetup setup;
  // The XML writer accepts only the exact text "1" as on, so " 1" would be saved as FALSE unless
  // it is normalised first. "TRUE" has no leading number and becomes "0".
  setup.set(SetupItem::AudioRecEnable, " 1");
  setup.set(SetupItem::FactoryReset, "TRUE");
  setup.set(SetupItem::VideoQuality, " 2");
  NormalizeSwitchItems(setup);
  EXPECT_EQ(setup.get(SetupItem::AudioRecEnable), "1");
  EXPECT_EQ(setup.get(SetupItem::FactoryReset), "0");
  EXPECT_EQ(setup.get(SetupItem::VideoQuality), " 2");  // not an on/off item
  EXPECT_TRUE(IsSwitchItem(SetupItem::ParkingMotionEnable));
  EXPECT_FALSE(IsSwitchItem(SetupItem::TimeZone));
}

}  // namespace
}  // namespace vizo
