// The settings store's text encodings, the start-up load, damaged values, the memory-only
// configuration and the day tracking.
#include <cmath>
#include <ctime>
#include <map>

#include "screens/RuleScreen.h"
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

// Checks how the game controller turns settings into stored texts and back, and what a start makes
// of them. A typical test puts raw texts in the store, runs SplashScreen::loadStoredData, then
// compares both sides: the controller's fields, flattened to a line by configuration(), and the
// store's texts. Both matter because a load replaces what is in memory and also writes back the
// values it settled on. The cases share one store, so loops clear it before each round. The day
// tests replace the clock, and one test runs with no director at all.
class SettingsTest : public ControllerFixture {};

// Bools carry their own key in front of true or false, while numbers and strings are stored bare.
// Floating-point values keep six significant digits, so 1/3 becomes 0.333333, and the spaces
// around a string survive.
TEST_F(SettingsTest, ValuesAreWrittenAsTheirText) {
  gc->setBoolForKey("isSFXEnable", true);
  gc->setBoolForKey("gameRule2", false);
  gc->setIntegerForKey("boardNo", -12);
  gc->setFloatForKey("SpeedBar", 0.4f);
  gc->setFloatForKey("f", 1.0f / 3.0f);
  gc->setDoubleForKey("d", 0.1);
  gc->setStringForKey("guestName", " Ann  ");
  const std::map<std::string, std::string> expected = {{"isSFXEnable", "isSFXEnabletrue"},
                                                       {"gameRule2", "gameRule2false"},
                                                       {"boardNo", "-12"},
                                                       {"SpeedBar", "0.4"},
                                                       {"f", "0.333333"},
                                                       {"d", "0.1"},
                                                       {"guestName", " Ann  "}};
  // Comparing the whole map also catches a stray extra key, which looking up the expected keys one
  // by one would miss.
  EXPECT_EQ(store().values(), expected);
  EXPECT_FLOAT_EQ(gc->getFloatForKey("SpeedBar", 0), 0.4f);
  EXPECT_DOUBLE_EQ(gc->getDoubleForKey("d", 0), 0.1);
}

// A text that is neither of the bool's two texts is damage: it reads as the default.
TEST_F(SettingsTest, BoolsReadTheirTwoTextsAndDamageAsTheDefault) {
  struct Case {
    const char* stored;  // null: key absent
    bool defaultValue;
    bool expected;
  };
  // Since the text includes the key, a bare "true" or another key's "isSFXEnabletrue" counts as
  // damage. Damaged texts are paired with a default opposite to what they seem to say, or tried
  // with both defaults, so a lenient parser would be noticed. The match is exact: one trailing
  // space already gives the default.
  for (const Case c :
       {Case{nullptr, true, true}, Case{nullptr, false, false},
        Case{"isBGMEnabletrue", false, true}, Case{"isBGMEnablefalse", true, false},
        Case{"true", true, true}, Case{"true", false, false}, Case{"isSFXEnabletrue", false, false},
        Case{"isSFXEnablefalse", true, true}, Case{"isBGMEnabletrue ", true, true},
        Case{"", true, true}, Case{"isBGMEnable", false, false}}) {
    store().clear();
    if (c.stored) store().setStringForKey("isBGMEnable", c.stored);
    EXPECT_EQ(gc->getBoolForKey("isBGMEnable", c.defaultValue), c.expected)
        << (c.stored ? c.stored : "(absent)") << " default " << c.defaultValue;
  }
}

TEST_F(SettingsTest, NumbersDecodeAsStreamsAndStrtodRead) {
  struct IntCase {
    const char* stored;
    int expected;
  };
  // The default 7 is for an absent key only. A text that is present but has no leading number
  // reads as 0, so "abc12" and "" give 0, while "12abc" gives the 12 it starts with.
  for (const IntCase c :
       {IntCase{nullptr, 7}, IntCase{"42", 42}, IntCase{"  -3", -3}, IntCase{"12abc", 12},
        IntCase{"abc12", 0}, IntCase{"", 0}, IntCase{"+5", 5}}) {
    store().clear();
    if (c.stored) store().setStringForKey("k", c.stored);
    EXPECT_EQ(gc->getIntegerForKey("k", 7), c.expected) << (c.stored ? c.stored : "(absent)");
  }
  struct FloatCase {
    const char* stored;
    float expected;
  };
  // Text that is present never falls back to the default here: "junk" gives 0, and a magnitude too
  // large for a float becomes an infinity of the same sign. Callers that need a bounded value must
  // check the range themselves.
  for (const FloatCase c :
       {FloatCase{nullptr, 0.4f}, FloatCase{"0.56", 0.56f}, FloatCase{"0.5xyz", 0.5f},
        FloatCase{"junk", 0.0f}, FloatCase{"1e300", INFINITY}, FloatCase{"-1e300", -INFINITY}}) {
    store().clear();
    if (c.stored) store().setStringForKey("k", c.stored);
    EXPECT_EQ(gc->getFloatForKey("k", 0.4f), c.expected) << (c.stored ? c.stored : "(absent)");
  }
  store().setStringForKey("k", "2.5e-3");
  EXPECT_DOUBLE_EQ(gc->getDoubleForKey("k", 1), 0.0025);
  // An absent key gives the default itself, not the default cut to six digits.
  EXPECT_EQ(gc->getFloatForKey("absent", 1.0f / 3.0f), 1.0f / 3.0f);
  // Had the default gone through the six-digit text form, this would come back as 0.123457.
  EXPECT_EQ(gc->getDoubleForKey("absent", 0.123456789), 0.123456789);
  EXPECT_EQ(gc->getStringForKey("absent", "dflt"), "dflt");
}

// Before a director is installed (or after it is gone) there is no store and no audio: reads
// give their defaults and the rest is dropped.
TEST(SettingsWithoutDirector, ReadsGiveTheirDefaultsAndWritesAndSoundsAreDropped) {
  // The director is global state, so the pointer is kept and put back at the end for later tests.
  // The checks in between are EXPECTs, which carry on after a failure, so the restoring line is
  // still reached.
  engine::Director* installed = engine::Director::getInstance();
  engine::Director::setInstance(nullptr);
  GameController* gc = GameController::getInstance();
  gc->setIntegerForKey("boardNo", 1);
  // Getting 7 and not the 1 just written shows that the write was dropped and not kept somewhere
  // in memory.
  EXPECT_EQ(gc->getIntegerForKey("boardNo", 7), 7);
  EXPECT_TRUE(gc->getBoolForKey("isSFXEnable", true));
  EXPECT_EQ(gc->getStringForKey("guestName", "x"), "x");
  gc->setSFXEnabled(true);
  gc->playSFX("click.mp3");
  gc->pauseSounds();
  gc->stopSounds();
  engine::Director::setInstance(installed);
}

// The whole configuration in memory, as one comparable text.
std::string configuration(GameController* gc) {
  std::string s;
  // Seats count from 0 here but from 1 in the store: the first digit belongs to playerMode1. The
  // rules are shifted in the same way, with index 0 standing for gameRule1.
  for (int seat = 0; seat < 4; ++seat) s += std::to_string(gc->getPlayerMode(seat));
  s += " rules ";
  for (int i = 0; i < 9; ++i) s += gc->isGameRule(i) ? '1' : '0';
  // snprintf cuts the text at 159 characters instead of overrunning, so a long guest name would
  // drop the end of the line, picture number included, from the comparison.
  char rest[160];
  snprintf(rest, sizeof rest,
           " board %d speed %g start %d coins %d dice %d/%d sound %d%d%d guest '%s' %d",
           gc->getBoardNo(), gc->getSpeedBar(), gc->getStartCoinNo(), gc->getCoinOptionsNo(),
           gc->getDiceType(), gc->getDiceThrow(), gc->isSFXEnabled(), gc->isBGMEnabled(),
           gc->isVibrateEnabled(), gc->guestName.c_str(), gc->guestModeImgNo);
  return s + rest;
}

// Has to agree with the stored defaults listed in the first-start test: "1110" is playerMode1 to
// playerMode4, and the three sound digits are effects, music and vibration, in that order.
const char* const kDefaults =
    "1110 rules 101101110 board 0 speed 0.4 start 1 coins 4 dice 0/0 sound 111 guest '' 1";

TEST_F(SettingsTest, FirstStartOnAnEmptyStoreLoadsAndStoresEveryDefault) {
  // Leave something else in memory first, to see the load replace it.
  gc->setBoardNo(1);
  // Index 1 is gameRule2, whose default is false, so this really differs from what the load must
  // produce.
  gc->setGameRule(1, true);
  gc->guestName = "old";

  SplashScreen::loadStoredData();

  EXPECT_EQ(configuration(gc), kDefaults);
  // A first start fills in the absent keys, the empty guest name among them, and counts itself by
  // setting gameCounter to 1.
  const std::map<std::string, std::string> expected = {{"isSFXEnable", "isSFXEnabletrue"},
                                                       {"isBGMEnable", "isBGMEnabletrue"},
                                                       {"isVibrateEnable", "isVibrateEnabletrue"},
                                                       {"playerMode1", "1"},
                                                       {"playerMode2", "1"},
                                                       {"playerMode3", "1"},
                                                       {"playerMode4", "0"},
                                                       {"guestName", ""},
                                                       {"guestModeImgNo", "1"},
                                                       {"diceType", "0"},
                                                       {"diceThrow", "0"},
                                                       {"SpeedBar", "0.4"},
                                                       {"boardNo", "0"},
                                                       {"startCoinNo", "1"},
                                                       {"coinOptions", "4"},
                                                       {"gameRule1", "gameRule1true"},
                                                       {"gameRule2", "gameRule2false"},
                                                       {"gameRule3", "gameRule3true"},
                                                       {"gameRule4", "gameRule4true"},
                                                       {"gameRule5", "gameRule5false"},
                                                       {"gameRule6", "gameRule6true"},
                                                       {"gameRule7", "gameRule7true"},
                                                       {"gameRule8", "gameRule8true"},
                                                       {"gameRule9", "gameRule9false"},
                                                       {"gameCounter", "1"}};
  EXPECT_EQ(store().values(), expected);
}

// The defaults written by the first start must be accepted as valid by the second. A default
// outside its own range check, or one whose text changed on rewriting, would show up here.
TEST_F(SettingsTest, SecondStartChangesNothingButTheCounter) {
  SplashScreen::loadStoredData();
  // Copied into a map of its own, so the second load cannot change what it is compared with.
  std::map<std::string, std::string> first = store().values();
  SplashScreen::loadStoredData();
  EXPECT_EQ(configuration(gc), kDefaults);
  first["gameCounter"] = "2";
  EXPECT_EQ(store().values(), first);
}

TEST_F(SettingsTest, StoredChoicesComeBackAtTheNextStart) {
  // isBGMEnable and gameRule3 to gameRule8 are left out on purpose, so the load has to mix stored
  // choices with defaults. That is why the sound digits come out as 010: effects off, music on by
  // default, vibration off.
  const std::map<std::string, std::string> stored = {{"isSFXEnable", "isSFXEnablefalse"},
                                                     {"isVibrateEnable", "isVibrateEnablefalse"},
                                                     {"playerMode1", "0"},
                                                     {"playerMode2", "2"},
                                                     {"playerMode3", "0"},
                                                     {"playerMode4", "1"},
                                                     {"guestName", "Ann"},
                                                     {"guestModeImgNo", "5"},
                                                     {"diceType", "3"},
                                                     {"diceThrow", "2"},
                                                     {"SpeedBar", "0.28"},
                                                     {"boardNo", "1"},
                                                     {"startCoinNo", "6"},
                                                     {"coinOptions", "2"},
                                                     {"gameRule1", "gameRule1false"},
                                                     {"gameRule2", "gameRule2true"},
                                                     {"gameRule9", "gameRule9true"},
                                                     {"gameCounter", "41"}};
  for (const auto& [key, text] : stored) store().setStringForKey(key, text);

  SplashScreen::loadStoredData();

  EXPECT_EQ(
      configuration(gc),
      "0201 rules 011101111 board 1 speed 0.28 start 6 coins 2 dice 3/2 sound 010 guest 'Ann' 5");
  // The load must leave valid texts exactly as they were. The counter is skipped because it moves
  // from 41 to 42, which is checked after the loop.
  for (const auto& [key, text] : stored) {
    if (key == "gameCounter") continue;
    EXPECT_EQ(store().getStringForKey(key, "?"), text) << key;
  }
  EXPECT_EQ(store().getStringForKey("gameCounter", ""), "42");
}

// The speed slider's ends and their neighbours, stored as the slider stores them, come back at
// the next start as the same position: the range check keeps its ends.
TEST_F(SettingsTest, TheSpeedSlidersEndsComeBackAtTheNextStart) {
  // The speed is stored with six digits, so the number read back may differ slightly from the
  // computed one. At 20 and 90 such a difference must not push it out of range, and at 21 and 89
  // it must not move the slider by a step.
  for (const int percent : {20, 21, 50, 89, 90}) {
    store().clear();
    gc->setFloatForKey("SpeedBar", RuleScreen::percentToSpeed(percent));
    const std::string text = store().getStringForKey("SpeedBar", "?");
    SplashScreen::loadStoredData();
    EXPECT_EQ(RuleScreen::speedToPercent(gc->getSpeedBar()), percent) << text;
    EXPECT_EQ(store().getStringForKey("SpeedBar", "?"), text) << "not rewritten";
  }
  // The last round was 90 percent, so the high end of the slider is the low end of the speed
  // range.
  EXPECT_EQ(store().getStringForKey("SpeedBar", "?"), "0.28");
  // The ends as plain texts, and just past them.
  for (const auto& [stored, kept] : std::map<std::string, bool>{
           {"0.84", true}, {"0.28", true}, {"0.8402", false}, {"0.2798", false}}) {
    store().clear();
    store().setStringForKey("SpeedBar", stored);
    SplashScreen::loadStoredData();
    EXPECT_EQ(store().getStringForKey("SpeedBar", "?"), kept ? stored : "0.4") << stored;
  }
}

TEST_F(SettingsTest, DamagedConfigurationValuesReadAsTheirDefaults) {
  struct Case {
    const char* key;
    const char* stored;
    const char* repaired;
  };
  // Together with the values accepted elsewhere, these pin the ranges: player mode 0 to 2, board 0
  // to 1, start coin 1 to 6, coin options 2 to 4. "nan" needs its own case because it compares
  // false with both limits, so a test for "below or above" would let it through. "fast" reads as 0
  // and "1e300" as infinity, and both are caught by the range check.
  const Case cases[] = {
      {"playerMode1", "3", "1"},
      {"playerMode4", "-1", "0"},
      {"boardNo", "2", "0"},
      {"startCoinNo", "0", "1"},
      {"startCoinNo", "7", "1"},
      {"coinOptions", "1", "4"},
      {"coinOptions", "5", "4"},
      {"SpeedBar", "0.1", "0.4"},
      {"SpeedBar", "5", "0.4"},
      {"SpeedBar", "nan", "0.4"},
      {"SpeedBar", "1e300", "0.4"},
      {"SpeedBar", "fast", "0.4"},
      {"guestModeImgNo", "0", "1"},
      {"guestModeImgNo", "7", "1"},
      {"isSFXEnable", "isSFXEnabletru", "isSFXEnabletrue"},
      {"isBGMEnable", "", "isBGMEnabletrue"},
      {"gameRule2", "gameRule2 true", "gameRule2false"},
      {"gameRule3", "1", "gameRule3true"},
  };
  for (const Case& c : cases) {
    store().clear();
    store().setStringForKey(c.key, c.stored);
    SplashScreen::loadStoredData();
    // One key is damaged at a time, so the complete default line also shows that the damage does
    // not spread to other settings.
    EXPECT_EQ(configuration(gc), kDefaults) << c.key << "=" << c.stored;
    EXPECT_EQ(store().getStringForKey(c.key, "?"), c.repaired) << c.key << "=" << c.stored;
  }
}

// These setters do not save: a caller that wants a choice to last must also write its key. The
// write counter is compared, not the contents, so that a write of an unchanged value can be seen
// as well.
TEST_F(SettingsTest, ConfigurationSettersChangeMemoryOnly) {
  const size_t writes = store().writeCount();
  gc->setPlayerMode(2, 0);
  gc->setGameRule(8, true);
  gc->setBoardNo(1);
  gc->setSpeedBar(0.84f);
  gc->setStartCoinNo(6);
  gc->setCoinOptionsNo(3);
  gc->setDiceType(1);
  gc->setDiceThrow(1);
  EXPECT_EQ(store().writeCount(), writes);
  EXPECT_EQ(gc->getPlayerMode(2), 0);
  EXPECT_TRUE(gc->isGameRule(8));
  EXPECT_EQ(gc->getCoinOptionsNo(), 3);

  // Indices outside the arrays are ignored, not written past their ends.
  gc->setPlayerMode(4, 0);
  gc->setPlayerMode(-1, 0);
  gc->setGameRule(9, true);
  // Reading outside the seats gives 2, which differs from the 0 passed in above, and reading
  // outside the rules gives false.
  EXPECT_EQ(gc->getPlayerMode(4), 2);
  EXPECT_FALSE(gc->isGameRule(-1));
  EXPECT_FALSE(gc->isGameRule(9));
}

// Local noon of a calendar day, so the test does not depend on the time zone.
std::time_t noonOf(int year, int month, int mDay) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so December 2026 is year 126, month 11. The
  // month parameter is already 0-based and is passed on unchanged.
  t.tm_year = year - 1900;
  t.tm_mon = month;
  t.tm_mday = mDay;
  t.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving applies. A fixed 0 would shift
  // summer dates by an hour.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST_F(SettingsTest, DayTrackingFollowsTheClock) {
  std::time_t now = noonOf(2026, 11, 23);
  // The clock captures now by reference, so assigning to now later moves the controller's time
  // without installing a new source.
  gc->setTimeSource([&now] { return now; });

  // No day stored: the last day is today a year ago.
  gc->initLastDay();
  EXPECT_EQ(gc->lastDay.mDay, 23);
  EXPECT_EQ(gc->lastDay.month, 11);
  EXPECT_EQ(gc->lastDay.year, 125);
  EXPECT_TRUE(gc->isDayHasPassed());

  gc->setTodayAsLastDay();
  EXPECT_FALSE(gc->isDayHasPassed());
  EXPECT_EQ(store().getStringForKey("lastYear", ""), "126");
  EXPECT_EQ(store().getStringForKey("lastMonth", ""), "11");
  EXPECT_EQ(store().getStringForKey("lastMDay", ""), "23");

  struct Step {
    std::time_t at;
    bool passed;
  };
  // Calendar days are compared, not elapsed hours: 23:00 on the same date has not passed, noon the
  // next day has. Year goes before month and month before day, so 1 January 2027 is later despite
  // its smaller day and month, and 30 December 2025 is earlier despite its larger day. A clock set
  // back does not count as a new day.
  for (const Step s : {Step{noonOf(2026, 11, 23) + 11 * 3600, false},  // late the same evening
                       Step{noonOf(2026, 11, 24), true}, Step{noonOf(2027, 0, 1), true},
                       Step{noonOf(2026, 11, 22), false}, Step{noonOf(2025, 11, 30), false}}) {
    now = s.at;
    EXPECT_EQ(gc->isDayHasPassed(), s.passed) << std::ctime(&now);
  }

  // A later start reads the stored day back.
  now = noonOf(2026, 11, 24);
  // Clears the day in memory so that it can only come from the store. Year 126 below then tells
  // the stored day from the year-ago fallback, which would give 125.
  gc->lastDay = dayStruct();
  gc->initLastDay();
  EXPECT_EQ(gc->lastDay.mDay, 23);
  EXPECT_EQ(gc->lastDay.year, 126);
  EXPECT_TRUE(gc->isDayHasPassed());
}

}  // namespace
