// ScreenRunner: whole matches through the real match screen (GamePlay) on the headless engine,
// in virtual time: after whatever the tapper can do, the clock jumps straight to the next
// timer or action deadline, so a match takes milliseconds and plays exactly as on screen.
//
// The configuration goes in through GameController's setters only (the store is the headless
// host's memory store and is never written by the run). A human seat is played by a tapper
// that uses the match's own touch entry points: it taps the die once it is enabled, then taps
// the lowest-index coin marked movable, again while its seat still waits. A match is stuck
// when no roll has come for 600 virtual seconds, or at once when nothing is left to happen
// (no timer, no action, nothing to tap) before its end.
//
// Depends on engine/headless HeadlessHost, GameController, rules/GamePlay, SimObserver.
// Usage: through makeScreenRunner (MatchRunner.h).
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameController.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"
#include "host/sim/MatchRunner.h"
#include "host/sim/SimObserver.h"
#include "host/sim/StuckTick.h"
#include "rules/GamePlay.h"

namespace ludo {
namespace sim {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The generated data files: $LUDO_ASSET_DIR, else the build's asset folder two levels above
// the program (build/host/sim/ludo-sim and build/bench/match/bench_match both find it), else
// the folder the build was given (under Node the program is node itself, and the browser
// build's data files come from a native build elsewhere).
std::string findAssetDir() {
  if (const char* env = std::getenv("LUDO_ASSET_DIR")) {
    if (*env) return env;
  }
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    std::string dir(exe);
    dir.erase(dir.rfind('/'));
    std::string candidate = dir + "/../../assets";
    if (isDirectory(candidate)) return candidate;
  }
#ifdef LUDO_SIM_ASSET_DIR
  if (isDirectory(LUDO_SIM_ASSET_DIR)) return LUDO_SIM_ASSET_DIR;
#endif
  return std::string();
}

// A tapper action without the clock moving on this many times in a row means a touch that
// changes nothing: the match would spin in place.
constexpr int kMaxTapsInPlace = 16;

// The match's log lines would drown the report (the run prints its own lines); they stay off
// until the engine has been torn down.
class QuietLog {
 public:
  // Off as well as silenced, so nobody pays for formatting lines that go nowhere.
  QuietLog()
      : previous_(engine::setLogSink([](int, const std::string&, const std::string&) {})),
        wasEnabled_(engine::setLogEnabled(false)) {}
  ~QuietLog() {
    engine::setLogEnabled(wasEnabled_);
    engine::setLogSink(previous_);
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::LogSink previous_;
  bool wasEnabled_;
};

class ScreenRunner : public MatchRunner {
 public:
  ScreenRunner(const SimOptions& options, TraceSink* trace, bool timed)
      : options_(options),
        observer_(
            trace, [this] { return host_.director().getTotalTime(); }, timed),
        host_(hostOptions()) {
    engine::Director& director = host_.director();
    director.setDesignResolution(768, 1024, engine::ResolutionPolicy::FIXED_WIDTH);
    // Nothing is drawn and every match builds the same screen: its pictures are read once.
    director.setKeepsPicturesBetweenScenes(true);

    GameController* gc = GameController::getInstance();
    for (int s = 0; s < 4; ++s) gc->setPlayerMode(s, options.seatModes[s]);
    for (int i = 0; i < 9; ++i) gc->setGameRule(i, options.rules[i]);
    gc->setCoinOptionsNo(options.coins);
    gc->setStartCoinNo(options.startValue);
    gc->setSpeedBar(options.speed);
    gc->setBoardNo(0);
    gc->setCpuLevel(options.cpuLevels[0]);  // one level for every computer seat (checked)
    gc->isMultiplayerMode = false;
    GamePlay::setMatchObserver(&observer_);
    GamePlay::setMatchSaving(false);  // the run writes nothing to the store
  }

  ~ScreenRunner() override {
    GamePlay::setMatchObserver(nullptr);
    GamePlay::setMatchSaving(true);
  }

  MatchOutcome play(int match) override {
    engine::Director& director = host_.director();
    observer_.beginMatch(match);
    engine::Scene* scene = GamePlay::scene(0, 0);
    if (director.getRunningScene()) {
      director.replaceScene(scene);
    } else {
      director.runWithScene(scene);
    }
    GamePlay* game = findGame(scene);

    MatchOutcome outcome;
    int tapsInPlace = 0;
    stuckRolls_ = -1;
    while (game && !game->isMatchOver()) {
      if (tap(*game)) {
        if (++tapsInPlace <= kMaxTapsInPlace) continue;
        outcome.stuck = true;
        break;
      }
      tapsInPlace = 0;
      bool stepped = director.stepToNextDeadline();
      if (!stepped || director.getTicks() >= stuckTick()) {
        outcome.stuck = true;
        break;
      }
    }
    if (!game) outcome.stuck = true;
    outcome.rolls = observer_.rolls();
    outcome.virtualSeconds = observer_.elapsed();
    const FinishingOrder& order = observer_.order();
    outcome.order.assign(order.seat, order.seat + order.count);
    if (!outcome.stuck && !observer_.ended()) outcome.stuck = true;  // over without an end
    return outcome;
  }

 private:
  static engine::HeadlessHost::Options hostOptions() {
    engine::HeadlessHost::Options o;
    o.assetDir = findAssetDir();
    o.recordsAudio = false;  // nobody listens: no sound is recorded, match after match
    return o;
  }

  static GamePlay* findGame(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
      if (auto* game = dynamic_cast<GamePlay*>(child)) return game;
    }
    return nullptr;
  }

  // The first tick at which the match counts as stuck since its latest roll.
  engine::Ticks stuckTick() {
    if (observer_.rolls() != stuckRolls_) {
      stuckRolls_ = observer_.rolls();
      stuckTick_ = sim::stuckTick(observer_.startedAt(), observer_.lastRollAt(), kStuckSeconds);
    }
    return stuckTick_;
  }

  // What a player at a human seat does now: tap the enabled die, else tap the lowest coin
  // marked movable. Returns whether it tapped.
  bool tap(GamePlay& game) {
    int seat = game.state().curTurnPlayer;
    if (seat < 0 || seat > 3 || options_.seatModes[seat] != kSeatHuman) return false;
    if (game.isDiceEnabled()) {
      game.diceTouch();
      return true;
    }
    for (int c = 0; c < options_.coins; ++c) {
      engine::Sprite* coin = game.getPlayerCoin(seat, c);
      if (coin && coin->getName() == "Y") {
        game.coinTouch(seat, c);
        return true;
      }
    }
    return false;
  }

  // Declared in this order so the engine (and the last match in it) goes first and the
  // observer that match reports to outlives it.
  SimOptions options_;
  QuietLog quietLog_;
  SimObserver observer_;
  engine::HeadlessHost host_;
  long stuckRolls_ = -1;  // the roll count stuckTick_ was found for (-1: none yet this match)
  engine::Ticks stuckTick_ = 0;
};

}  // namespace

std::unique_ptr<MatchRunner> makeScreenRunner(const SimOptions& options, TraceSink* trace,
                                              bool timed) {
  return std::unique_ptr<MatchRunner>(new ScreenRunner(options, trace, timed));
}

}  // namespace sim
}  // namespace ludo
