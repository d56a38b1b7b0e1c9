// GamePlay: the match layer. It holds one whole match (seats, coins, die, turn, finishing
// order) and plays it out on the engine's timers: it asks the pure rule core which coins may
// move, where a walk ends and what it captures, then shows the answer with timed moves,
// sounds and pictures. The coin pictures mirror the state: a coin picture's tag is its
// position and its name its may-move mark ("Y"/"N").
//
// Depends on the engine core, GameController (configuration, sounds, random numbers), Extras
// (ads) and rules/core (MatchState and the rule functions). The rule methods are split over
// rules/GamePlay*.cpp; the input handlers and overlays live in match/GamePlay*.cpp.
// Usage: `engine::Director::getInstance()->replaceScene(GamePlay::scene(0, 0));`
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "rules/MatchDriver.h"
#include "rules/core/RuleCore.h"

namespace ludo {
class MatchObserver;
}
namespace engine {
class ClippingNode;
}

class GamePlay : public engine::Layer {
 public:
  // A scene whose only child is a new match layer; a non-zero first argument starts the
  // simulated online match, the second is ignored.
  static engine::Scene* scene(int multiplayer, int unused);

  // A match whose die and other seats' choices come from the driver (not owned; it outlives the
  // layer); null: the local match's.
  GamePlay(int multiplayer, int unused, ludo::MatchDriver* driver = nullptr);
  ~GamePlay() override;
  void onEnter() override;
  void onExit() override;
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;

  // Reported to for every match built after the call (not owned; null stops reporting).
  static void setMatchObserver(ludo::MatchObserver* observer);

  // ---- the saved match (rules/GamePlaySave.cpp) ----
  // A local match is written to the store under kSavedMatchKey at every pass of the die (which
  // follows every finished move): the start of the turn about to be played. The online match
  // is never saved. A finished match, leaving by the exit question and a new local match delete
  // it. The next local match built after resumeNextMatch plays on from the saved turn instead
  // of starting afresh (the caller has set the saved configuration on GameController).
  static constexpr const char* kSavedMatchKey = "savedMatch";
  static void resumeNextMatch(const ludo::SavedMatch& saved);
  static void deleteSavedMatch();
  // The stored saved match when it can be played; a stored one that cannot is set aside under
  // kSetAsideKey with one log line, and null is returned.
  static constexpr const char* kSetAsideKey = "savedMatchSetAside";
  static bool readSavedMatch(ludo::SavedMatch& out);
  // Whether matches built from now on write and delete the saved match (on unless a host, such
  // as ludo-sim's screen runner, that plays no player's match turns it off).
  static void setMatchSaving(bool on);

  // ---- building the match ----
  void initGame();
  void createPlayer();
  void setPathImg();
  void createAllListener();
  void createLayerOf(int kind);

  // ---- seats ----
  bool isPlayerHuman(int seat) const;
  bool isPlayerCPU(int seat) const;

  // ---- die and turns ----
  void diceCall(engine::Ref* sender);
  void diceTouchCall(int unused);
  // The roll of `face` (1..6) by the seat whose turn it is: the die tumbles to the face and the
  // roll is resolved speed x 5 s later. Ignored while the die may not roll.
  void rollDie(int face);
  void setCoinMovingOn(float unused);
  void setCoinMovingOff(float unused);
  void setNextTurn(float unused);
  void setDiceColor(float unused);
  bool isCoinAnyMoving() const { return match.coinAnyMoving; }

  // ---- moves, captures, finishing, computer ----
  void checkCoinMovePosiblity(float unused);
  // The human's choice of a marked coin: counters, the repeated-coin penalty, then the move.
  void humanCoinChoice(int seat, int coin);
  void playerCoinTouch(int seat, int coin);
  void playerCoinAutoKill(int seat, int coin);
  bool canKillAnyCoinAt(int position) const;
  void checkPlayerWin(int seat);
  void CPUChoseAutoCoin(float unused);
  static float getMoveTime(engine::Vec2 from, engine::Vec2 to, float speedUnit, float factor);

  // ---- match screen buttons and input ----
  void backCall(engine::Ref* sender);
  void exitBtnTapped(engine::Ref* sender);
  void soundTapped(engine::Ref* sender);
  void homeClicked(engine::Ref* sender);
  void rePlayClicked(engine::Ref* sender);
  void rateClicked(engine::Ref* sender);
  void shareClicked(engine::Ref* sender);
  void playWithGestCall(engine::Ref* sender);
  void playWithFBCall(engine::Ref* sender);
  void addParticle(float unused);
  // Writes `segments` samples of the cubic curve p0 -> p3 (controls p1, p2) at t = 0, 1/n, ...
  // into points[startPoint ..]; false, and nothing written, when they would not fit the list.
  static bool appendCubicBezier(int startPoint, std::vector<engine::Vec2>& points, engine::Vec2 p0,
                                engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3,
                                unsigned segments);
  // A clipping node showing its children only inside the rectangle (0, 0) .. s with rounded
  // corners of the radius, `segments` samples per corner; the third argument is not used.
  static engine::ClippingNode* createRoundedRectMaskNode(engine::Size s, float radius, float unused,
                                                         int segments);
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

  // ---- what a player (or the simulator's tapper) can do, through the same code a touch runs ----
  bool isDiceEnabled() const;
  void diceTouch();                    // a tap on the die: its button action, if it takes taps
  void coinTouch(int seat, int coin);  // a tap ending on the coin's picture
  bool isMatchOver() const { return match.gameOver; }
  ludo::MatchDriver& getDriver() const { return *driver; }
  // Runs fn on the match layer after delay seconds.
  void after(float delay, const std::function<void()>& fn);
  // The speed setting: every delay of the turn cycle is a multiple of it.
  float speed() const;
  // A seat's name on its plate (and in the winners list), beside an avatar when `avatarOffset`
  // (from the panel's point) is not zero.
  void showSeatName(int seat, const std::string& name, engine::Vec2 avatarOffset);
  // Puts a whole match state on the board at the start of a turn (the room's copy after the
  // copies differed or when a player comes back into a running room): coins, crowns, the die.
  void takeState(const ludo::MatchState& state);

  // ---- read access for tests and the presentation ----
  const ludo::MatchState& state() const { return match; }
  ludo::MatchState& mutableState() { return match; }  // tests set positions up directly
  // Puts a coin on a position and its picture on the position's point (tests, set-ups).
  void placeCoin(int seat, int coin, int position);
  // Null for a seat or coin that does not exist (or before the seats are built).
  engine::Sprite* getPlayerCoin(int seat, int coin) const {
    return seat >= 0 && seat < 4 && coin >= 0 && coin < 4 ? playerCoin[seat][coin] : nullptr;
  }
  engine::Sprite* getPlayerPanel(int seat) const {
    return seat >= 0 && seat < 4 ? playerPanel[seat] : nullptr;
  }
  engine::MenuItemImage* getDiceButton() const { return diceButton; }
  engine::Layer* getBoardLayer() const { return boardLayer; }
  engine::Layer* getWinnerLayer() const { return winnerLayer; }
  engine::Layer* getExitLayer() const { return exitLayer; }
  engine::Layer* getSearchLayer() const { return searchLayer; }
  engine::Layer* getPlayModeLayer() const { return playModeLayer; }
  std::string getPlayerName(int seat) const {
    return seat >= 0 && seat < 4 ? playerName[seat] : std::string();
  }
  // The screen point of a position for a coin of the seat (the yard slot for -1).
  engine::Vec2 cellPoint(int seat, int coin, int position) const;
  // A die frame name "dice00%d".
  static std::string diceFrameName(int frame);
  // The die set of a seat: frames 9d .. 9d + 8.
  static int diceSetOf(int seat);

  bool playWithFacebook = false;

 private:
  float stepTime() const { return 0.4f * speed(); }
  float stepGap() const { return 0.1f * speed(); }
  int coinCount() const;
  // Mirror a coin's position (the picture's tag) and its mark (the name, "Y" or "N").
  void mirrorTag(int seat, int coin);
  void mirrorMark(int seat, int coin);
  // The seat modes the rule core reads, from GameController.
  void syncSeatModes();
  // The pictures and sounds of an arrival that the move has already counted.
  void showArrival(int seat, const ludo::MoveOutcome& outcome);
  void showFinish(int seat, int place, bool matchOver);
  void setCoinScaleByPlace(int seat, int coin);
  void setDiceFrames(int frame);
  engine::SpriteFrame* diceFrame(int frame) const;  // null when the sheet lacks it
  void startAdSchedule();
  void showUserInSearchBox(engine::Sprite* avatar, const std::string& name);
  // Fits a seat's name to its plate, beside the online avatar that stands at `avatarOffset`
  // from the panel's point (zero: none).
  void fitNamePlate(engine::Label* label, engine::Size panel, engine::Vec2 avatarOffset);
  void startSearchShow();
  // The coin hit test of a touch that ended at the point (screen design coordinates).
  void touchEndedAt(engine::Vec2 point);
  ludo::RuleSettings readRules() const;
  void saveMatch();
  // The match resumeNextMatch left for the next one built, once.
  static bool takeResume(ludo::SavedMatch& out);
  // Puts the saved state on the board; the turn itself starts with resumeTurn.
  void applyResume(const ludo::SavedMatch& saved);
  void resumeTurn();
  // The crown and place number on a finished seat's panel.
  void showCrown(int seat, int place);

  ludo::MatchState match;
  ludo::MatchObserver* observer = nullptr;
  ludo::MatchDriver* driver = nullptr;
  bool multiplayer = false;
  bool resuming = false;
  long diePasses = 0;  // passes of the die in this match (kept across a resume)
  unsigned short resumeRandom[3] = {0, 0, 0};

  std::string playerName[4];
  engine::Sprite* playerPanel[4] = {};
  engine::Sprite* playerCoin[4][4] = {};
  engine::Vec2 yardPos[4][4] = {};
  engine::Sprite* pathCell[52] = {};
  engine::Sprite* homePathCell[4][6] = {};
  engine::Sprite* starCell[4] = {};

  engine::Size winSize;
  engine::Layer* boardLayer = nullptr;
  engine::MenuItemImage* diceButton = nullptr;
  static constexpr int kDiceFrameCount = 36;  // four die sets of nine frames
  engine::SpriteFrame* diceFrames[kDiceFrameCount] = {};
  // The delayed calls of after(), each held here too and used again once it has ended.
  std::vector<engine::ActionInterval*> delayedCalls;
  engine::MenuItemImage* backButton = nullptr;
  engine::MenuItemImage* soundButton = nullptr;
  engine::Layer* playModeLayer = nullptr;
  engine::Layer* searchLayer = nullptr;
  engine::Layer* exitLayer = nullptr;
  engine::Layer* winnerLayer = nullptr;
  engine::MenuItemImage* guestButton = nullptr;
  engine::MenuItemImage* facebookButton = nullptr;
  engine::Sprite* userSearchBox = nullptr;
  engine::Sprite* opponentSearchBox = nullptr;
  engine::Sprite* userSearchAvatar = nullptr;
  engine::Sprite* searchReel[10] = {};
  int searchReelCount = 10;
  engine::Size searchCellSize;
  float searchReelStepTime = 0.1f;
  engine::Sprite* winnerKingSprite[4] = {};
  engine::Label* winnerNameLabel[4] = {};
  engine::MenuItemImage* replayButton = nullptr;
  engine::MenuItemImage* homeButton = nullptr;
  engine::MenuItemImage* rateButton = nullptr;
  engine::MenuItemImage* shareButton = nullptr;
  engine::MenuItemImage* winnerSoundButton = nullptr;
  engine::Vec2 touchPoint;
};
