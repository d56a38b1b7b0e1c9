// GameController's settings store: typed values kept as text in the engine's user store, the
// checked reads of the match configuration keys, the in-memory configuration and the day tracking.
//
// Encodings: a bool is the key followed by "true" or "false"; an int is what a string stream
// writes and reads; a float or double is what a string stream writes with its default six
// significant digits, read back with strtod.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "app/GameController.h"
#include "engine/Engine.h"

namespace {

// Null when there is no director (none installed yet, or already gone) or it has no store.
engine::UserStore* store() {
  engine::Director* director = engine::Director::getInstance();
  return director != nullptr ? director->getUserStore() : nullptr;
}

// The stored text of key into text; false when the key is absent (or there is no store), so
// the caller answers with its default as given rather than with the default's text read back.
bool readText(const std::string& key, std::string& text) {
  engine::UserStore* s = store();
  if (s == nullptr || !s->hasKey(key)) return false;
  text = s->getStringForKey(key);
  return true;
}

void writeText(const std::string& key, const std::string& text) {
  engine::UserStore* s = store();
  if (s != nullptr) s->setStringForKey(key, text);
}

template <typename T>
std::string streamText(T value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

std::string boolText(const std::string& key, bool value) {
  return key + (value ? "true" : "false");
}

}  // namespace

// Only the two texts a bool is written as decide it: anything else is damage and reads as the
// default, so a scribbled sound switch does not turn the sound off.
bool GameController::getBoolForKey(const std::string& key, bool defaultValue) {
  std::string text;
  if (!readText(key, text)) return defaultValue;
  if (text == key + "true") return true;
  if (text == key + "false") return false;
  return defaultValue;
}

void GameController::setBoolForKey(const std::string& key, bool value) {
  writeText(key, boolText(key, value));
}

int GameController::getIntegerForKey(const std::string& key, int defaultValue) {
  std::string text;
  if (!readText(key, text)) return defaultValue;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  int value = 0;
  in >> value;  // text that does not start with a number leaves 0
  return value;
}

int GameController::nextGameCounter() {
  const int counter = getIntegerForKey("gameCounter", 0);
  // A counter at the top (a damaged text reads as the largest int) stays there.
  return counter < INT_MAX ? counter + 1 : INT_MAX;
}

void GameController::setIntegerForKey(const std::string& key, int value) {
  writeText(key, streamText(value));
}

float GameController::getFloatForKey(const std::string& key, float defaultValue) {
  std::string text;
  if (!readText(key, text)) return defaultValue;
  const double value = std::strtod(text.c_str(), nullptr);
  // Narrowing a double beyond float's range is undefined; a damaged value reads as infinity.
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

void GameController::setFloatForKey(const std::string& key, float value) {
  writeText(key, streamText(value));
}

double GameController::getDoubleForKey(const std::string& key, double defaultValue) {
  std::string text;
  return readText(key, text) ? std::strtod(text.c_str(), nullptr) : defaultValue;
}

void GameController::setDoubleForKey(const std::string& key, double value) {
  writeText(key, streamText(value));
}

std::string GameController::getStringForKey(const std::string& key,
                                            const std::string& defaultValue) {
  std::string text;
  return readText(key, text) ? text : defaultValue;
}

void GameController::setStringForKey(const std::string& key, const std::string& value) {
  writeText(key, value);
}

// ---- checked reads ----

namespace {

int inRangeOr(int value, int lo, int hi, int fallback) {
  return value >= lo && value <= hi ? value : fallback;
}

}  // namespace

const char* GameController::playerModeKey(int seat) {
  static const char* const keys[4] = {"playerMode1", "playerMode2", "playerMode3", "playerMode4"};
  return keys[seat];
}

int GameController::defaultPlayerMode(int seat) { return seat == 3 ? 0 : 1; }

bool GameController::defaultGameRule(int index) {
  static const bool defaults[9] = {true, false, true, true, false, true, true, true, false};
  return index >= 0 && index < 9 && defaults[index];
}

int GameController::getStoredPlayerMode(int seat) {
  if (seat < 0 || seat > 3) return 2;
  return inRangeOr(getIntegerForKey(playerModeKey(seat), defaultPlayerMode(seat)), 0, 2,
                   defaultPlayerMode(seat));
}

int GameController::getStoredBoardNo() {
  return inRangeOr(getIntegerForKey("boardNo", 0), 0, 1, 0);
}

float GameController::getStoredSpeedBar() {
  const float value = getFloatForKey("SpeedBar", 0.4f);
  // The slider's own ends, with room for the last digit of the six-digit text. NaN fails both.
  const float slack = 1e-4f;
  return value >= 0.28f - slack && value <= 0.84f + slack ? value : 0.4f;
}

int GameController::getStoredStartCoinNo() {
  return inRangeOr(getIntegerForKey("startCoinNo", 1), 1, 6, 1);
}

int GameController::getStoredCoinOptionsNo() {
  return inRangeOr(getIntegerForKey("coinOptions", 4), 2, 4, 4);
}

int GameController::getStoredCpuLevel() {
  return inRangeOr(getIntegerForKey("cpuLevel", 1), 0, 2, 1);
}

int GameController::getStoredGuestModeImgNo() {
  return inRangeOr(getIntegerForKey("guestModeImgNo", 1), 1, 6, 1);
}

// ---- match configuration ----
// Seat and rule indices outside the arrays are ignored rather than written past the end.

int GameController::getPlayerMode(int seat) const {
  return seat >= 0 && seat < 4 ? playerMode[seat] : 2;
}

void GameController::setPlayerMode(int seat, int mode) {
  if (seat >= 0 && seat < 4) playerMode[seat] = mode;
}

bool GameController::isGameRule(int index) const {
  return index >= 0 && index < 9 && gameRule[index];
}

void GameController::setGameRule(int index, bool on) {
  if (index >= 0 && index < 9) gameRule[index] = on;
}

// ---- day tracking ----

void GameController::setTimeSource(std::function<std::time_t()> source) {
  timeSource = std::move(source);
}

std::time_t GameController::now() const { return timeSource ? timeSource() : time(nullptr); }

namespace {

std::tm localDay(std::time_t t) {
  std::tm day{};
  localtime_r(&t, &day);
  return day;
}

}  // namespace

void GameController::initLastDay() {
  const std::tm today = localDay(now());
  lastDay = dayStruct(getIntegerForKey("lastMDay", today.tm_mday),
                      getIntegerForKey("lastMonth", today.tm_mon),
                      getIntegerForKey("lastYear", today.tm_year - 1));
}

bool GameController::isDayHasPassed() {
  const std::tm today = localDay(now());
  if (today.tm_year != lastDay.year) return today.tm_year > lastDay.year;
  if (today.tm_mon != lastDay.month) return today.tm_mon > lastDay.month;
  return today.tm_mday > lastDay.mDay;
}

void GameController::setTodayAsLastDay() {
  const std::tm today = localDay(now());
  setIntegerForKey("lastYear", today.tm_year);
  setIntegerForKey("lastMonth", today.tm_mon);
  setIntegerForKey("lastMDay", today.tm_mday);
  lastDay = dayStruct(today.tm_mday, today.tm_mon, today.tm_year);
}
