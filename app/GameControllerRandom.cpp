// GameController's random numbers, wall clock and opponent names.
//
// Every draw comes from lrand48, seeded once when the controller is built (with the start seed
// when the host set one, else with the clock). How each form consumes the generator (the match
// simulator and the rules rely on it):
//   getRandom(min, max)           exactly one lrand48(), always: min + lrand48() % (max - min + 1)
//   getRandom(min, max, excluded) one lrand48() per attempt, until a value outside the list
//   getRandom(min, max, step)     exactly one lrand48(), through getRandom(lo, hi)
//   getFBopponentName()           one draw; getGuestOpponentName() two (sub-list, then entry)
#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "app/GameController.h"
#include "engine/Engine.h"
#include "match/OpponentNames.h"

namespace {
struct StartSeed {
  bool given = false;
  long value = 0;
};
StartSeed& startSeed() {
  static StartSeed seed;
  return seed;
}
}  // namespace

void GameController::setStartSeed(long seed) { startSeed() = {true, seed}; }

void GameController::seedRandomGenerator() {
  srand48(startSeed().given ? startSeed().value : static_cast<long>(time(nullptr)));
}

void GameController::getRandomState(unsigned short state[3]) {
  // seed48 hands back the state it replaces; putting that straight back leaves it unchanged.
  unsigned short scratch[3] = {0, 0, 0};
  const unsigned short* old = seed48(scratch);
  for (int i = 0; i < 3; ++i) state[i] = old[i];
  unsigned short again[3] = {state[0], state[1], state[2]};
  seed48(again);
}

void GameController::setRandomState(const unsigned short state[3]) {
  unsigned short copy[3] = {state[0], state[1], state[2]};
  seed48(copy);
}

int GameController::getRandom(int min, int max) {
  const long draw = lrand48();
  // Widened so a full-width int range cannot overflow; an empty range (max < min) has no
  // value to give, so it answers min instead of dividing by zero.
  const long long width = static_cast<long long>(max) - min + 1;
  if (width <= 0) return min;
  return static_cast<int>(min + draw % width);
}

int GameController::getRandom(int min, int max, std::vector<int> excluded) {
  // When the list covers the whole range no draw can succeed; rather than spin forever,
  // answer one plain draw (a value of the list).
  std::sort(excluded.begin(), excluded.end());
  excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
  const long long width = static_cast<long long>(max) - min + 1;
  const long long coveredInRange =
      std::count_if(excluded.begin(), excluded.end(), [&](int v) { return v >= min && v <= max; });
  if (width <= 0 || coveredInRange >= width) {
    engine::log("getRandom: every value of %d..%d is excluded", min, max);
    return getRandom(min, max);
  }
  for (;;) {
    const int value = getRandom(min, max);
    if (!std::binary_search(excluded.begin(), excluded.end(), value)) return value;
  }
}

int GameController::getRandom(int min, int max, int step) {
  if (step <= 0) {
    // No multiples to choose from; keep the one draw so callers' draw counts stay the same.
    lrand48();
    return min;
  }
  // The first and last multiple inside the range; integer division truncates towards zero, so
  // a bound is moved up (min) or down (max) only when that rounded it outwards.
  const int lo = min / step + (min % step > 0 ? 1 : 0);
  const int hi = max / step - (max % step < 0 ? 1 : 0);
  return step * getRandom(lo, hi);
}

long GameController::currentTimeMillis() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const unsigned long long ms = static_cast<unsigned long long>(tv.tv_sec) * 1000ULL +
                                static_cast<unsigned long long>(tv.tv_usec) / 1000ULL;
  return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(ms & 0xffffffffULL)));
}

std::string GameController::getFBopponentName() {
  const std::vector<std::string>& pool = ludo::fullNamePool();
  const int i = getRandom(0, static_cast<int>(pool.size()) - 1);
  return pool.empty() ? std::string() : pool[i];
}

std::string GameController::getGuestOpponentName() {
  const int subList = getRandom(0, 1) == 1 ? 1 : 2;
  const std::vector<std::string>& pool = ludo::givenNamePool(subList);
  const int i = getRandom(0, static_cast<int>(pool.size()) - 1);
  return pool.empty() ? std::string() : pool[i];
}
