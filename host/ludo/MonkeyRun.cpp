// MonkeyRun: see MonkeyRun.h.
#include "host/ludo/MonkeyRun.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserStore.h"
#include "engine/gl/GlRenderer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "host/common/FrameStep.h"
#include "host/ludo/ScriptPlayer.h"
#include "platform/DesktopNetworkCheck.h"
#include "rules/GamePlay.h"
#include "rules/core/MatchObserver.h"

namespace ludo_host {

namespace {

// Each loop pass that steps the game advances it by this fixed amount, whatever the real time
// taken, so 60 stepped frames are one second of game time.
constexpr double kFrame = 1.0 / 60.0;
// Measured in game time by checkProgress, whose message also spells out 120 s; change both
// together.
constexpr double kStuckSeconds = 120.0;
constexpr int kDrawEvery = 15;  // frames; the others step without drawing
// At 60 frames a second this is one picture every 10 s of game time, against four a second with
// kDrawEvery.
constexpr int kDrawEveryInLongPause = 600;
// Counted in code points, as validUtf8 counts them, not in bytes. The message in check() repeats
// the number.
constexpr size_t kMaxNameCharacters = 15;

// Strict UTF-8: no stray or missing continuation bytes, no over-long forms, no surrogates.
bool validUtf8(const std::string& s, size_t* characters) {
  // Counts code points: the loop adds one for each whole sequence, while i jumps by the sequence's
  // length in bytes.
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // (0x80 to 0xBF) in this place matches no case, gets 0 and is refused.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Also refuses a sequence cut off by the end of the string, so the loop below cannot read past
    // it.
    if (len == 0 || i + len > s.size()) return false;
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. For C3
    // AB, 0x03 shifted by 6 and joined with 0x2b gives 0xEB.
    uint32_t cp = len == 1 ? c : c & (0x7f >> len);
    for (int k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0, which
    // is below 0x80, and so is refused as over-long.
    const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += len;
  }
  *characters = n;
  return true;
}

// A node counts as shown only if it and each of its ancestors are visible. A node without a parent
// can pass, which is why layerUp also asks for one.
bool shownInScene(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// Appends the visible nodes of type T, a parent before its children. A hidden node ends the
// descent, so nothing below it is collected. Ancestors of the starting node are not looked at, and
// a null start adds nothing.
template <typename T>
void collect(engine::Node* node, std::vector<T*>* out) {
  if (!node || !node->isVisible()) return;
  if (auto* t = dynamic_cast<T*>(node)) out->push_back(t);
  for (engine::Node* child : node->getChildren()) collect(child, out);
}

// Looks at the scene's direct children only and returns the first GamePlay, or null when there is
// none or no scene.
GamePlay* findGame(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* game = dynamic_cast<GamePlay*>(child)) return game;
  }
  return nullptr;
}

bool layerUp(engine::Layer* layer) { return layer && layer->getParent() && shownInScene(layer); }

// Rolls seen, for the progress check.
class RollWatch : public ludo::MatchObserver {
 public:
  // Both arguments are ignored: checkProgress only needs to see that the count has changed.
  void onRoll(int, int) override { ++rolls; }
  long rolls = 0;
};

// Plans random input, feeds it to the game and checks the result. plan() and playHumanSeat() queue
// steps by frame number, deliver() turns the due ones into SDL events, and check() looks at the
// screen, the name box, the stored settings and the match's progress. Random choices all draw from
// random_, so adding, removing or reordering a draw changes what a given seed does from there on.
class Monkey {
 public:
  Monkey(unsigned long seed, const MonkeyHost& host)
      : random_(static_cast<std::mt19937::result_type>(seed)), host_(host) {}

  // Random steps for one event: delivered now or in the frames to come.
  void plan(long frame) {
    // One draw picks the event, and the limits below are cumulative: 43% tap, 12% drag, 3% back,
    // 8% text, 3% backspace, 4% network, 3% minimise, 3% resize and 21% pause. About one pause in
    // 200 is a long one.
    std::uniform_int_distribution<int> percent(0, 99);
    const int p = percent(random_);
    int w = 0, h = 0;
    host_.window->drawableSize(&w, &h);
    if (p < 43) {
      tap(frame, w, h);
    } else if (p < 55) {
      drag(frame, w, h);
    } else if (p < 58) {
      key(frame, InputStep::Key::Back);
    } else if (p < 66) {
      text(frame);
    } else if (p < 69) {
      key(frame, InputStep::Key::Backspace);
    } else if (p < 73) {
      InputStep s;
      s.kind = InputStep::Kind::Network;
      s.on = percent(random_) < 60;
      queue(frame, s);
    } else if (p < 76) {
      window(frame, SDL_WINDOWEVENT_MINIMIZED);
      // The restore comes 1 to 100 frames after the minimise. Until it is delivered pending()
      // stays true, which keeps runMonkey from planning another event in between.
      window(frame + 1 + percent(random_), SDL_WINDOWEVENT_RESTORED);
      ++counts_["event: minimise and restore"];
    } else if (p < 79) {
      resize(frame);
    } else if (std::uniform_int_distribution<int>(0, 199)(random_) == 0) {
      // Now and then the player looks on for a long while: long enough for a match of computer
      // seats to reach its winners list. Drawn rarely meanwhile, so it costs little time.
      std::uniform_int_distribution<long> frames(60L * 600, 60L * 3000);
      // 36000 to 180000 frames, which is 10 to 50 minutes of game time.
      nextFree_ = frame + frames(random_);
      longPauseUntil_ = nextFree_;
      ++counts_["event: long pause"];
      return;
    } else {
      // A pause: the game runs on (a roll, a move, an overlay's timer).
      std::uniform_int_distribution<int> frames(10, 240);
      // Between a sixth of a second and 4 s of game time.
      nextFree_ = frame + frames(random_);
      ++counts_["event: pause"];
      return;
    }
    // Leaves at least 4 frames between events. The maximum keeps the later frame that drag() has
    // already set for a long drag.
    nextFree_ = std::max(nextFree_, frame + 4);
  }

  bool idleAt(long frame) const { return frame >= nextFree_; }
  bool inLongPause(long frame) const { return frame < longPauseUntil_; }

  // During a long pause the player still plays a human seat whose turn it is, as a person
  // watching the match would: a tap on the die when it takes one, else on a coin that may move.
  void playHumanSeat(long frame) {
    // Acts at most three times a second of game time, and not while an earlier step still waits.
    if (!inLongPause(frame) || frame % 20 != 0 || pending()) return;
    GamePlay* game =
        GameController::getInstance()->getCurGameScreen() == GameController::kGameScreen
            ? findGame(engine::Director::getInstance()->getRunningScene())
            : nullptr;
    if (!game || game->isMatchOver()) return;
    int w = 0, h = 0;
    host_.window->drawableSize(&w, &h);
    engine::Node* target = nullptr;
    const int seat = game->state().curTurnPlayer;
    // Comes before the look at the turn, so an open exit question is answered even when a computer
    // seat is to play.
    if (layerUp(game->getExitLayer())) {
      // The exit question left open: the player stays (the button tagged 0).
      std::vector<engine::MenuItem*> items;
      collect(game->getExitLayer(), &items);
      for (engine::MenuItem* item : items) {
        if (item->getTag() == 0 && item->isEnabled()) target = item;
      }
    } else if (seat < 0 || seat > 3 || !game->isPlayerHuman(seat)) {
      // The range test must come first, as seat is passed on as a player's index. A computer's
      // turn needs no tap.
      return;
    } else if (game->isDiceEnabled()) {
      target = game->getDiceButton();
    } else {
      for (int c = 0; c < 4 && !target; ++c) {
        engine::Sprite* coin = game->getPlayerCoin(seat, c);
        // A coin named "Y" is taken as one that may move; the first such coin ends the loop.
        if (coin && coin->getName() == "Y") target = coin;
      }
    }
    if (!target) return;
    const engine::Size size = target->getContentSize();
    InputStep s;
    s.kind = InputStep::Kind::Tap;
    // Aims at the middle of the target. If that point lies outside the window, nothing is queued
    // and a later frame tries again.
    if (!toWindow(target->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)), w, h,
                  &s.x, &s.y)) {
      return;
    }
    ++counts_["event: a human seat played in a long pause"];
    queue(frame, s);
  }

  // The steps due before this frame, through the script player's path.
  bool deliver(long frame) {
    std::vector<InputStep> due;
    // Only the front is examined, so steps_ must be in rising frame order; a later step in front
    // would hold back those behind it.
    while (!steps_.empty() && steps_.front().first <= frame) {
      const auto& [at, step] = steps_.front();
      (void)at;
      if (step.kind == InputStep::Kind::Shot) {
        // Window events ride on the step: x holds the SDL window event.
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(host_.window->handle());
        e.window.event = static_cast<Uint8>(step.x);
        // SDL returns 1 only when the event was queued. A filtered or failed event gives another
        // value and ends the whole run.
        if (SDL_PushEvent(&e) != 1) return false;
      } else {
        due.push_back(step);
      }
      // step refers to the front element, so it may be removed only after it has been copied or
      // sent.
      steps_.pop_front();
    }
    if (due.empty()) return true;
    // The frame numbers have already decided what is due, so the steps keep their default time of
    // 0, the same value handed to beginFrame.
    ScriptPlayer player(std::move(due), SDL_GetWindowID(host_.window->handle()));
    bool pushed = true;
    player.beginFrame(0, &pushed);
    return pushed;
  }

  bool pending() const { return !steps_.empty(); }

  // Checks after a frame; counts screens and overlays.
  void check(engine::Director& director) {
    GameController* gc = GameController::getInstance();
    const int screen = gc->getCurGameScreen();
    engine::Scene* scene = director.getRunningScene();
    // Null away from the match screen, which also makes checkProgress restart its clock.
    GamePlay* game = screen == GameController::kGameScreen ? findGame(scene) : nullptr;
    std::string where = screenName(screen);
    if (game) {
      if (layerUp(game->getPlayModeLayer())) where += " + play-mode overlay";
      if (layerUp(game->getSearchLayer())) where += " + search overlay";
      if (layerUp(game->getExitLayer())) where += " + exit overlay";
      if (layerUp(game->getWinnerLayer())) where += " + winners overlay";
    }
    // Counts changes, not frames: a minute on "match + exit overlay" adds one.
    if (where != where_) {
      where_ = where;
      ++counts_["reached: " + where];
    }

    if (engine::EditBox* box = engine::EditBox::getFocused()) {
      size_t n = 0;
      if (!validUtf8(box->getText(), &n)) {
        problem("the name box holds text that is not valid UTF-8");
      } else if (n > kMaxNameCharacters) {
        problem("the name box holds more than 15 characters");
      }
    }
    // The stored settings are read on every 30th checked frame, which is twice a second of game
    // time.
    if (++checks_ % 30 == 0) checkStore(director.getUserStore());
    checkProgress(director, game);
  }

  void report(long events, long frames, double seconds) const {
    std::printf("monkey: %ld events, %ld frames, %.0f s of game time, %zu problems\n", events,
                frames, seconds, problems_.size());
    // counts_ is a sorted map, so the lines come out in the order of their names, not of the
    // events.
    for (const auto& [what, n] : counts_) std::printf("monkey: %s: %ld\n", what.c_str(), n);
  }

  bool failed() const { return !problems_.empty(); }
  RollWatch& rolls() { return rolls_; }

 private:
  static std::string screenName(int screen) {
    switch (screen) {
      case GameController::kSplashScreen:
        return "splash";
      case GameController::kMainScreen:
        return "main menu";
      case GameController::kSelectionScreen:
        return "guest profile";
      case GameController::kRuleScreen:
        return "game setup";
      case GameController::kGameScreen:
        return "match";
      default:
        return "screen " + std::to_string(screen);
    }
  }

  // Appends without sorting, so callers must queue in rising frame order, as deliver() relies on
  // it.
  void queue(long frame, const InputStep& step) { steps_.emplace_back(frame, step); }

  // A point inside the window, in pixels from the top left, of a design point.
  static bool toWindow(engine::Vec2 p, int w, int h, int* x, int* y) {
    // Without a view, or before it has a usable scale, no point can be worked out; x and y are
    // then left alone.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view || view->getScaleX() <= 0 || view->getScaleY() <= 0) return false;
    // Through the view's frame, which a letterboxed picture places inside the window.
    const engine::Vec2 q = view->designToFrame(p);
    *x = static_cast<int>(std::lround(q.x));
    *y = static_cast<int>(std::lround(q.y));
    // The far edges are outside: in a window 540 wide, 539 passes and 540 does not.
    return *x >= 0 && *y >= 0 && *x < w && *y < h;
  }

  void tap(long frame, int w, int h) {
    // The buttons, and the name box (which takes a tap for the keyboard).
    std::vector<engine::MenuItem*> items;
    // Edit boxes are gathered apart from the menu items and join them in live, so that each entry
    // has the same chance.
    std::vector<engine::EditBox*> boxes;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    collect(scene, &items);
    collect(scene, &boxes);
    std::vector<engine::Node*> live;
    for (engine::MenuItem* item : items) {
      if (item->isEnabled() && shownInScene(item)) live.push_back(item);
    }
    for (engine::EditBox* box : boxes) {
      if (shownInScene(box)) live.push_back(box);
    }
    std::uniform_int_distribution<int> percent(0, 99);
    InputStep s;
    s.kind = InputStep::Kind::Tap;
    bool onButton = false;
    // Three taps in four aim at a live control; the rest, and those whose middle falls outside the
    // window, go to a random point.
    if (!live.empty() && percent(random_) < 75) {
      engine::Node* item = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(random_)];
      const engine::Size size = item->getContentSize();
      onButton = toWindow(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)),
                          w, h, &s.x, &s.y);
    }
    if (!onButton) {
      // The maximum keeps the range valid for a window of width 0, as the distribution needs its
      // lower bound not above its upper one.
      s.x = std::uniform_int_distribution<int>(0, std::max(0, w - 1))(random_);
      s.y = std::uniform_int_distribution<int>(0, std::max(0, h - 1))(random_);
    }
    ++counts_[onButton ? "event: tap on a button" : "event: tap anywhere"];
    queue(frame, s);
  }

  // Spreads one gesture over several frames: the press now, one move in each following frame, and
  // the release in the frame after the last move.
  void drag(long frame, int w, int h) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<engine::Node*> targets;
    std::vector<engine::ScrollView*> views;
    std::vector<engine::Slider*> sliders;
    collect(scene, &views);
    collect(scene, &sliders);
    for (auto* v : views) targets.push_back(v);
    for (auto* s : sliders) targets.push_back(s);
    // This random point stays the start when there is no scroll view or slider to aim at.
    int x = std::uniform_int_distribution<int>(0, std::max(0, w - 1))(random_);
    int y = std::uniform_int_distribution<int>(0, std::max(0, h - 1))(random_);
    bool onWidget = false;
    if (!targets.empty()) {
      engine::Node* t =
          targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
      const engine::Size size = t->getContentSize();
      onWidget = toWindow(t->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)), w,
                          h, &x, &y);
    }
    ++counts_[onWidget ? "event: drag on a scroll view or slider" : "event: drag anywhere"];
    const int dx = std::uniform_int_distribution<int>(-40, 40)(random_);
    const int dy = std::uniform_int_distribution<int>(-60, 60)(random_);
    const int moves = std::uniform_int_distribution<int>(2, 12)(random_);
    InputStep s;
    s.kind = InputStep::Kind::Down;
    s.x = x;
    s.y = y;
    queue(frame, s);
    for (int i = 1; i <= moves; ++i) {
      s.kind = InputStep::Kind::Move;
      // Each frame moves a quarter of dx, so the length grows with the number of moves: dx 40 over
      // 12 moves travels 120 pixels, over 2 moves 20. The limits keep the pointer inside the
      // window.
      s.x = std::max(0, std::min(w - 1, x + dx * i / 4));
      s.y = std::max(0, std::min(h - 1, y + dy * i / 4));
      queue(frame + i, s);
    }
    s.kind = InputStep::Kind::Up;
    // s still holds the last move's position, so the release happens where the pointer stopped.
    queue(frame + moves + 1, s);
    // With 12 moves the next event may come 14 frames on, after the release.
    nextFree_ = frame + moves + 2;
  }

  void key(long frame, InputStep::Key k) {
    InputStep s;
    s.kind = InputStep::Kind::Key;
    s.key = k;
    ++counts_[k == InputStep::Key::Back ? "event: back key" : "event: backspace"];
    queue(frame, s);
  }

  void text(long frame) {
    // Mixes scripts, a lone space and texts over the limit. "1234567890123456" is one character
    // too long, while the emoji take four bytes each, so a cut at a byte count could split one and
    // fail validUtf8.
    static const char* const kTexts[] = {
        "Asha",
        "Zoë",
        "名前",
        "Ωμέγα",
        "😀🎲",
        "x",
        "مرحبا",
        "Ludo King of the Board Forever",
        "ññññññññññññññññññññ",
        " ",
        "Émile-Étienne",
        "1234567890123456",
        "🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂"};
    InputStep s;
    s.kind = InputStep::Kind::Text;
    s.text = kTexts[std::uniform_int_distribution<size_t>(0, std::size(kTexts) - 1)(random_)];
    ++counts_["event: text"];
    queue(frame, s);
  }

  // The monkey plans no real shots, which leaves that kind free to mark a window event.
  void window(long frame, int event) {
    InputStep s;
    s.kind = InputStep::Kind::Shot;  // carries a window event (see deliver)
    s.x = event;
    queue(frame, s);
  }

  void resize(long frame) {
    static const int kSizes[][2] = {{540, 960}, {480, 640}, {800, 600}, {360, 1000}, {300, 300}};
    // The upper bound 4 is the last row of kSizes and must follow any change to the table.
    const auto& size = kSizes[std::uniform_int_distribution<size_t>(0, 4)(random_)];
    SDL_SetWindowSize(host_.window->handle(), size[0], size[1]);
    // Called directly, as a size event that SDL reports only later would be flushed at the top of
    // runMonkey's loop.
    if (host_.resized) host_.resized();
    ++counts_["event: resize"];
    (void)frame;
  }

  void checkStore(engine::UserStore* store) {
    auto intIn = [&](const char* key, int lo, int hi) {
      // A key never stored is no problem; only values that are present are judged.
      if (!store->hasKey(key)) return;
      const std::string v = store->getStringForKey(key, "");
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      // When the text does not begin with a number, strtol leaves end at the start, which is
      // reported like a value out of range.
      if (end == v.c_str() || n < lo || n > hi) problem(std::string(key) + " holds '" + v + "'");
    };
    for (const char* k : {"playerMode1", "playerMode2", "playerMode3", "playerMode4"}) {
      intIn(k, 0, 2);
    }
    intIn("boardNo", 0, 1);
    intIn("startCoinNo", 1, 6);
    intIn("coinOptions", 2, 4);
    if (store->hasKey("SpeedBar")) {
      const std::string v = store->getStringForKey("SpeedBar", "");
      const double speed = std::strtod(v.c_str(), nullptr);
      // Written as "not inside the range" so that NaN is caught too. Text without a number reads
      // as 0 and fails as well; the small margin allows for rounding in the stored text.
      if (!(speed >= 0.28 - 1e-6 && speed <= 0.84 + 1e-6)) problem("SpeedBar holds '" + v + "'");
    }
    for (int i = 1; i <= 9; ++i) {
      const std::string key = "gameRule" + std::to_string(i);
      if (!store->hasKey(key)) continue;
      const std::string v = store->getStringForKey(key, "");
      // The stored value repeats its key: gameRule3 holds "gameRule3true" or "gameRule3false".
      if (v != key + "true" && v != key + "false") problem(key + " holds '" + v + "'");
    }
    if (store->hasKey("guestName")) {
      size_t n = 0;
      const std::string v = store->getStringForKey("guestName", "");
      if (!validUtf8(v, &n) || n > kMaxNameCharacters) problem("guestName holds '" + v + "'");
    }
  }

  // Finds a match that hangs: lastProgress_ is moved up to now whenever something happened or
  // waiting is allowed, so only an unbroken stretch of a computer's turn without a roll can reach
  // the limit.
  void checkProgress(engine::Director& director, GamePlay* game) {
    const double now = director.getTotalTime();
    // A different match or a new roll restarts the clock.
    if (game != game_ || rolls_.rolls != lastRolls_) {
      game_ = game;
      lastRolls_ = rolls_.rolls;
      lastProgress_ = now;
      return;
    }
    if (!game || game->isMatchOver()) {
      lastProgress_ = now;
      return;
    }
    const int seat = game->state().curTurnPlayer;
    const bool humanWaits = seat >= 0 && seat < 4 && game->isPlayerHuman(seat);
    const bool overlay = layerUp(game->getPlayModeLayer()) || layerUp(game->getSearchLayer()) ||
                         layerUp(game->getExitLayer()) || layerUp(game->getWinnerLayer());
    // A person may take any time to play, and an open overlay may hold the match, so neither
    // counts as being stuck.
    if (humanWaits || overlay) {
      lastProgress_ = now;
      return;
    }
    // With the last roll at 300 s, the report comes at the first check after 420 s.
    if (now - lastProgress_ > kStuckSeconds) {
      problem("a match made no roll for 120 s of game time (seat " + std::to_string(seat) +
              " to play)");
      // Restarts the clock, so a match that stays stuck is not reported again on the next frame.
      lastProgress_ = now;
    }
  }

  void problem(const std::string& what) {
    // Each different text is printed and counted once, however often it recurs; the set also
    // decides failed().
    if (problems_.insert(what).second) {
      std::printf("monkey: problem at %.3f s of game time: %s\n",
                  engine::Director::getInstance()->getTotalTime(), what.c_str());
      std::fflush(stdout);
    }
  }

  std::mt19937 random_;
  MonkeyHost host_;
  // Each step with the frame from which it is due, earliest first.
  std::deque<std::pair<long, InputStep>> steps_;
  long nextFree_ = 0;
  long longPauseUntil_ = 0;
  std::map<std::string, long> counts_;
  std::set<std::string> problems_;
  std::string where_;
  long checks_ = 0;
  RollWatch rolls_;
  // Kept only to compare with the current match; it is not followed, as that match may be gone by
  // then.
  GamePlay* game_ = nullptr;
  long lastRolls_ = 0;
  double lastProgress_ = 0;
};

}  // namespace

// Runs the planned events and returns 1 if SDL refused an event or a problem was found, else 0.
// Each pass plans, delivers and handles input before the game steps, and checks afterwards. An
// early quit alone does not make the run fail.
int runMonkey(long events, unsigned long seed, const MonkeyHost& host) {
  engine::Director& director = *engine::Director::getInstance();
  Monkey monkey(seed, host);
  // The observer lives inside monkey, so it is taken away again below before monkey goes out of
  // scope.
  GamePlay::setMatchObserver(&monkey.rolls());
  bool quit = false;
  engine::sdl::InputCallbacks callbacks;
  callbacks.quit = [&quit] { quit = true; };
  callbacks.background = [&host] { host.app->applicationDidEnterBackground(); };
  callbacks.foreground = [&host] { host.app->applicationWillEnterForeground(); };
  callbacks.resized = [&host](int, int) {
    if (host.resized) host.resized();
  };
  engine::sdl::SdlInput input(callbacks);
  long made = 0, frame = 0;
  int status = 0;
  // Goes on after the last event until its queued steps are delivered, so a final drag still gets
  // its release. A final pause queues nothing and is not waited out.
  for (; (made < events || monkey.pending()) && !director.isEnded() && !quit; ++frame) {
    SDL_PumpEvents();
    // Looked for before the flush below, which would discard a real request to quit.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) break;
    // Only the monkey's input reaches the game.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Planning waits for an empty queue, which keeps steps_ in frame order.
    if (made < events && monkey.idleAt(frame) && !monkey.pending()) {
      monkey.plan(frame);
      ++made;
    }
    monkey.playHumanSeat(frame);
    if (!monkey.deliver(frame)) {
      std::fprintf(stderr, "ludo: SDL refused an event of the monkey: %s\n", SDL_GetError());
      status = 1;
      break;
    }
    SDL_Event event;
    // Handles what deliver() just pushed within the same frame. SDL_PeepEvents does not pump, so
    // it gathers no new desktop input itself.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      input.handle(event);
    }
    // In the background the game does not step, as in the window's own loop.
    if (input.isInBackground()) continue;
    const bool draw = frame % (monkey.inLongPause(frame) ? kDrawEveryInLongPause : kDrawEvery) == 0;
    director.setRenderer(draw ? host.renderer : nullptr);
    host.frameStep->run(kFrame);
    if (draw) host.window->swap();
    DesktopNetworkCheck::instance().wait();
    monkey.check(director);
  }
  // The last frame may have been an undrawn one, which leaves the director without a renderer.
  director.setRenderer(host.renderer);
  GamePlay::setMatchObserver(nullptr);
  monkey.report(made, frame, director.getTotalTime());
  std::fflush(stdout);
  return status != 0 || monkey.failed() ? 1 : 0;
}

}  // namespace ludo_host
