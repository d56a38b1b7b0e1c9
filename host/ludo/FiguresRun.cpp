// FiguresRun: see FiguresRun.h.
#include "host/ludo/FiguresRun.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameController.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/gl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/ScrollView.h"
#include "host/common/ResidentMemory.h"
#include "host/ludo/FreedMemory.h"
#include "rules/GamePlay.h"

namespace ludo_host {

namespace {

// Plays the game through a fixed round of screens and writes the cost of each frame to a text
// file. Before a director step the tour looks at the elapsed game time and either waits, moves the
// finger or asks GameController for the next screen; after the step it names the screen the
// figures belong to. The tour must act inside the measured span, so that its screen changes are
// counted. Game time grows by a fixed amount per frame and ends the timed phases, while the clocks
// only measure, so a slow machine does not shorten a phase.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kMenuSeconds = 4.0;
constexpr double kProfileSeconds = 3.0;
constexpr double kSetupSeconds = 8.0;
constexpr double kWinnersSeconds = 8.0;
// Replays from the winners list before the tour goes round the menus again.
constexpr int kReplaysPerRound = 3;
// One drag of the setup list: frames with the finger down, and a pause for the fling after it.
constexpr int kDragFrames = 30;
// The first frame of a drag only puts the finger down and the last only lifts it, so 29 moves of
// 12 carry it 348 units.
constexpr float kDragStep = 12.0f;
constexpr int kDragCycleFrames = 90;

int64_t nowNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The launch in CLOCK_REALTIME nanoseconds: what the launcher said, else the process's start
// (to the kernel's clock tick) from /proc.
int64_t launchNs() {
  if (const char* env = std::getenv("LUDO_LAUNCH_NS")) {
    char* end = nullptr;
    const long long v = std::strtoll(env, &end, 10);
    // The whole text must be one positive number; anything else, such as "12s", falls through to
    // /proc.
    if (end != env && *end == '\0' && v > 0) return v;
  }
  long long bootSeconds = 0;
  if (std::FILE* f = std::fopen("/proc/stat", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "btime %lld", &bootSeconds) == 1) break;
    }
    std::fclose(f);
  }
  unsigned long long startTicks = 0;
  if (std::FILE* f = std::fopen("/proc/self/stat", "r")) {
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    buf[n] = '\0';
    std::fclose(f);
    // Field 22 (starttime), counted after the ')' that ends the program's name.
    const char* p = std::strrchr(buf, ')');
    // Starts on the ')' as field 2 and adds one per space, so the loop stops just past the 20th
    // space, at the start of field 22. Spaces inside the program's name cannot upset the count, as
    // the search began at the last ')'.
    for (int field = 2; p && *p && field < 22; ++p) {
      if (*p == ' ') ++field;
    }
    if (p) startTicks = std::strtoull(p, nullptr, 10);
  }
  const long hz = sysconf(_SC_CLK_TCK);
  if (bootSeconds <= 0 || hz <= 0) return nowNs(CLOCK_REALTIME);
  // Boot time plus ticks since boot: at 100 ticks a second, 12345 ticks add 123.45 s. Multiplying
  // before dividing keeps the fraction of a second.
  return bootSeconds * 1000000000LL + static_cast<long long>(startTicks) * 1000000000LL / hz;
}

// Depth first, so the first scroll view in child order wins, and a parent comes before those
// nested in it. The pointer is borrowed from the scene; callers look it up afresh each time
// because a screen change replaces the nodes.
engine::ScrollView* findScrollView(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* view = dynamic_cast<engine::ScrollView*>(node)) return view;
  for (engine::Node* child : node->getChildren()) {
    if (auto* view = findScrollView(child)) return view;
  }
  return nullptr;
}

GamePlay* findGame(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* game = dynamic_cast<GamePlay*>(child)) return game;
  }
  return nullptr;
}

// A state machine stepped once per frame: phase_ says what the tour waits for and since_ when that
// wait began, in game seconds. It follows splash, menu, profile, setup, match and winners, then
// goes back to match or menu. The director is held by reference and must outlive it.
class Tour {
 public:
  explicit Tour(engine::Director& director) : director_(director) {}

  // Input and screen changes before a frame step.
  void beforeFrame() {
    GameController* gc = GameController::getInstance();
    const double now = director_.getTotalTime();
    const int screen = gc->getCurGameScreen();
    switch (phase_) {
      case Phase::kSplash:
        if (screen == GameController::kMainScreen) enter(Phase::kMenu, now);
        break;
      case Phase::kMenu:
        if (now - since_ >= kMenuSeconds) {
          gc->createScene(GameController::kSelectionScreen, 0, 0);
          enter(Phase::kProfile, now);
        }
        break;
      case Phase::kProfile:
        if (now - since_ >= kProfileSeconds) {
          gc->createScene(GameController::kRuleScreen, 0, 0);
          enter(Phase::kSetup, now);
          dragFrame_ = 0;
        }
        break;
      case Phase::kSetup:
        drag();
        if (now - since_ >= kSetupSeconds) {
          // Eight seconds hold about 480 frames, five cycles of 90 and 30 more, so the finger can
          // still be down here and must be lifted before its screen is replaced.
          endDrag();
          startMatch();
          enter(Phase::kMatch, now);
        }
        break;
      case Phase::kMatch: {
        GamePlay* game = findGame(director_.getRunningScene());
        // The match has no time limit in the tour; the wait on the winners starts only once their
        // layer exists.
        if (game && game->isMatchOver() && game->getWinnerLayer()) enter(Phase::kWinners, now);
        break;
      }
      case Phase::kWinners:
        if (now - since_ >= kWinnersSeconds) {
          ++matches_;
          GamePlay* game = findGame(director_.getRunningScene());
          // Finished matches 1, 2 and 3 are replayed; the fourth gives 4 % 4 == 0 and goes home,
          // so a round is one match from the setup plus three replays.
          if (game && matches_ % (kReplaysPerRound + 1) != 0) {
            game->rePlayClicked(nullptr);
            enter(Phase::kMatch, now);
          } else if (game) {
            game->homeClicked(nullptr);
            enter(Phase::kMenu, now);
          }
        }
        break;
    }
  }

  // What the frame just drawn showed.
  const char* label() const {
    switch (GameController::getInstance()->getCurGameScreen()) {
      case GameController::kSplashScreen:
        return "splash";
      case GameController::kMainScreen:
        return "menu";
      case GameController::kSelectionScreen:
        return "profile";
      case GameController::kRuleScreen: {
        engine::ScrollView* view = findScrollView(director_.getRunningScene());
        // The list may go on moving after the finger lifts, so the view is asked as well;
        // otherwise those frames would be filed as plain setup.
        return fingerDown_ || (view && view->isScrolling()) ? "setup-scroll" : "setup";
      }
      case GameController::kGameScreen: {
        GamePlay* game = findGame(director_.getRunningScene());
        return game && game->getWinnerLayer() ? "winners" : "match";
      }
      default:
        return "other";
    }
  }

  int matches() const { return matches_; }

 private:
  enum class Phase { kSplash, kMenu, kProfile, kSetup, kMatch, kWinners };

  void enter(Phase phase, double now) {
    phase_ = phase;
    since_ = now;
  }

  // The list of the setup screen, dragged up and down by one finger through the same touch
  // entry the window's input uses.
  void drag() {
    engine::ScrollView* view = findScrollView(director_.getRunningScene());
    if (!view) return;
    engine::EventDispatcher* events = director_.getEventDispatcher();
    // Taken before the increment, so the first call gets 0 and puts the finger down. Frames 31 to
    // 89 do nothing and leave the list to its fling.
    const int f = dragFrame_++ % kDragCycleFrames;
    const int cycle = dragFrame_ / kDragCycleFrames;
    const float direction = cycle % 2 == 0 ? 1.0f : -1.0f;
    if (f == 0) {
      const engine::Size size = view->getContentSize();
      finger_ = view->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
      events->dispatchTouches(engine::TouchPhase::BEGAN, {{0, finger_}});
      fingerDown_ = true;
    } else if (f < kDragFrames) {
      finger_.y += direction * kDragStep;
      events->dispatchTouches(engine::TouchPhase::MOVED, {{0, finger_}});
    } else if (f == kDragFrames) {
      endDrag();
    }
  }

  void endDrag() {
    // Both drag() and the end of the setup phase call this; the flag keeps it to one ENDED for
    // each BEGAN.
    if (!fingerDown_) return;
    director_.getEventDispatcher()->dispatchTouches(engine::TouchPhase::ENDED, {{0, finger_}});
    fingerDown_ = false;
  }

  // Computer seats only (a human seat would wait for ever), two of them with two coins at the
  // fastest speed, so that half an hour holds several matches. Memory only: the store keeps
  // the player's setup.
  static void startMatch() {
    GameController* gc = GameController::getInstance();
    const int modes[4] = {1, 2, 1, 2};
    for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, modes[seat]);
    gc->setCoinOptionsNo(2);
    gc->setSpeedBar(0.28f);
    gc->isMultiplayerMode = false;
    gc->createScene(GameController::kGameScreen, 0, 0);
  }

  engine::Director& director_;
  Phase phase_ = Phase::kSplash;
  double since_ = 0;
  int matches_ = 0;
  int dragFrame_ = 0;
  bool fingerDown_ = false;
  engine::Vec2 finger_;
};

}  // namespace

int runFigures(const std::string& file, double gameSeconds, engine::Director& director,
               engine::sdl::SdlWindow& window) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "ludo: cannot write the figures file %s\n", file.c_str());
    return 1;
  }
  const int64_t launch = launchNs();
  std::fprintf(out, "renderer %s\n", window.rendererName().c_str());
  Tour tour(director);
  FreedMemory freedMemory;  // as the window's own loop does
  bool menuSeen = false;
  long resident = residentKb();
  long picturesKb = 0;
  const auto* gl = dynamic_cast<const engine::gl::GlRenderer*>(director.getRenderer());
  bool quit = false;
  for (long frame = 0; director.getTotalTime() < gameSeconds && !director.isEnded() && !quit;
       ++frame) {
    // The tour alone plays; a quit (the window closed, SIGTERM) ends the run.
    SDL_Event event;
    while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
    const int64_t thread0 = nowNs(CLOCK_THREAD_CPUTIME_ID);
    const int64_t process0 = nowNs(CLOCK_PROCESS_CPUTIME_ID);
    tour.beforeFrame();
    director.stepFrame(static_cast<float>(kFrame));
    // Read before the swap. threadUs below counts from the same start, so it includes this share
    // and the two must not be added.
    const int64_t stepUs = (nowNs(CLOCK_THREAD_CPUTIME_ID) - thread0) / 1000;
    window.swap();
    freedMemory.afterFrame(director);
    const int64_t threadUs = (nowNs(CLOCK_THREAD_CPUTIME_ID) - thread0) / 1000;
    const int64_t processUs = (nowNs(CLOCK_PROCESS_CPUTIME_ID) - process0) / 1000;
    const char* label = tour.label();
    if (frame == 0) {
      std::fprintf(out, "first-frame %.1f\n", (nowNs(CLOCK_REALTIME) - launch) / 1e6);
    }
    if (!menuSeen &&
        GameController::getInstance()->getCurGameScreen() == GameController::kMainScreen) {
      menuSeen = true;
      std::fprintf(out, "menu-input %.1f %.3f\n", (nowNs(CLOCK_REALTIME) - launch) / 1e6,
                   director.getTotalTime());
    }
    // Sampled every 60 frames, about once per game second, so the lines between repeat the last
    // value and a short peak may not show.
    if (frame % 60 == 0) {
      resident = residentKb();
      picturesKb = gl ? static_cast<long>(gl->textureBytes() / 1024) : 0;
    }
    std::fprintf(out, "frame %ld %.3f %s %lld %lld %lld %ld %ld\n", frame, director.getTotalTime(),
                 label, static_cast<long long>(stepUs), static_cast<long long>(threadUs),
                 static_cast<long long>(processUs), resident, picturesKb);
  }
  // A match counts once its winners list has had its time, so one cut off by the end of the run is
  // left out.
  std::fprintf(out, "matches %d\n", tour.matches());
  // Asked before fclose, after which the stream may not be used. fclose is checked as well because
  // buffered lines may fail only when it flushes them.
  const bool failed = std::ferror(out) != 0;
  if (std::fclose(out) != 0 || failed) {
    std::fprintf(stderr, "ludo: writing the figures file %s failed\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace ludo_host
