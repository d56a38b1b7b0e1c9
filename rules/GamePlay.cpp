// GamePlay construction: the scene factory, the board layer and its buttons, the seat panels
// and coins, the anchor nodes of every cell and the start of the first turn.
//
// Depends on the engine core, GameController, Extras and the board tables.
// Usage: `auto* scene = GamePlay::scene(0, 0);`
#include "rules/GamePlay.h"

#include <cmath>
#include <cstdio>

#include "app/GameController.h"
#include "engine/ui/FitText.h"
#include "kit/Services.h"
#include "platform/Extras.h"
#include "rules/core/BoardTables.h"
#include "rules/core/MatchObserver.h"

using engine::Vec2;

namespace {
// Each match copies this pointer once, in its constructor, so a change made later does not reach a
// layer that already exists. It stays set after being read, so one call covers every following
// match.
ludo::MatchObserver* nextObserver = nullptr;

// A picture button from one file; a missing file gives an empty picture, not a missing button.
engine::MenuItemImage* imageButton(const std::string& file,
                                   const std::function<void(engine::Ref*)>& action) {
  if (auto* item = engine::MenuItemImage::create(file, file, action)) return item;
  return engine::MenuItemImage::createWithSprites(engine::Sprite::create(),
                                                  engine::Sprite::create(), nullptr, action);
}

// An empty sprite stands in for a frame the cache lacks, because initGame sets the opacity of one
// of these faces without testing it for null.
engine::Sprite* dieFace(const std::string& frame) {
  if (auto* sprite = engine::Sprite::createWithSpriteFrameName(frame)) return sprite;
  return engine::Sprite::create();
}

// A call after a delay as one action: it waits (nothing changes) and calls at its end, at
// the same virtual time a delay followed by a call would.
class DelayedCall : public engine::ActionInterval {
 public:
  // Not autoreleased: the caller holds the one reference.
  static DelayedCall* make(float delay, const std::function<void()>& fn) {
    return new DelayedCall(delay, fn);
  }
  // Only for a call that is not running: the next start begins the new delay.
  void reset(float delay, const std::function<void()>& fn) {
    // The base class counts its duration in ticks, so the seconds have to be converted on this
    // path, which does not go through the constructor.
    duration_ = engine::toTicks(delay);
    fn_ = fn;
  }
  // The progress argument is ignored. Only finished_ decides, so updates along the way do nothing,
  // and an empty function is skipped.
  void update(float) override {
    if (finished_ && fn_) fn_();
  }
  bool waitsForNextEvent() const override { return !finished_; }

 private:
  DelayedCall(float delay, const std::function<void()>& fn) : ActionInterval(delay), fn_(fn) {}
  // Kept after it has run, so whatever the function captured stays alive until reset replaces it
  // or this object is destroyed.
  std::function<void()> fn_;
};

// The format may use one int conversion and no other. Text beyond 63 characters is cut off by
// snprintf instead of overrunning the buffer.
std::string format(const char* fmt, int value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}
}  // namespace

void GamePlay::setMatchObserver(ludo::MatchObserver* observer) { nextObserver = observer; }

engine::Scene* GamePlay::scene(int multiplayer, int unused) {
  auto* scene = engine::Scene::create();
  auto* layer = new GamePlay(multiplayer, unused);
  // Gives up the reference that came with new, which leaves the scene as the owner once addChild
  // has taken its own.
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

// The order of the steps matters. initGame makes the board layer that createPlayer and setPathImg
// add their pictures to, and applyResume needs both the coins and the cells. The turn itself does
// not start here but in the delayed call that setPathImg leaves behind.
GamePlay::GamePlay(int multiplayerArg, int /*unused*/, ludo::MatchDriver* driverArg)
    : driver(driverArg ? driverArg : &ludo::localDriver()) {
  engine::Layer::init();
  winSize = engine::Director::getInstance()->getVisibleSize();

  playWithFacebook = false;
  engine::log("GamePlay Call");

  auto* controller = GameController::getInstance();
  controller->getExtras()->loadAds(1);
  controller->getExtras()->showAds(1);
  controller->stopSounds();

  multiplayer = multiplayerArg != 0;
  controller->isMultiplayerMode = multiplayer;

  match = ludo::MatchState();
  observer = nextObserver;
  ludo::SavedMatch saved;
  // An online match, or a driver that keeps no saved match, stops here: it neither uses up a
  // waiting resume nor deletes the stored match. For a local match takeResume has to be asked
  // before the delete below, which depends on its answer.
  const bool local = !multiplayer && driver->keepsSavedMatch();
  resuming = local && takeResume(saved);
  if (local && !resuming) deleteSavedMatch();  // a new local match

  createAllListener();
  controller->stopSounds();
  initGame();

  createLayerOf(0);
  createLayerOf(3);
  createLayerOf(2);

  // After an online match is constructed its panels and coins are still null, so code that can run
  // before createPlayer has to test for that.
  if (!multiplayer) createPlayer();
  setPathImg();
  if (resuming) applyResume(saved);  // the coins' pictures go on the cells just built
}

// Gives back only the references this layer took itself: the one each delayed call was made with,
// and the retain initGame put on each die frame. The driver and the observer are not owned and are
// left alone.
GamePlay::~GamePlay() {
  for (engine::ActionInterval* call : delayedCalls) call->release();
  for (engine::SpriteFrame* frame : diceFrames)
    if (frame) frame->release();
}

engine::SpriteFrame* GamePlay::diceFrame(int frame) const {
  return frame >= 0 && frame < kDiceFrameCount ? diceFrames[frame] : nullptr;
}

void GamePlay::onEnter() { engine::Layer::onEnter(); }
void GamePlay::onExit() { engine::Layer::onExit(); }

// Read from the controller on each call, so a changed setting applies to delays worked out
// afterwards, while a delay already running keeps its length.
float GamePlay::speed() const { return GameController::getInstance()->getSpeedBar(); }

int GamePlay::coinCount() const {
  // A setting of 0 gives 2 and a setting of 6 gives 4. createPlayer makes only this many coins, so
  // the remaining slots of a seat stay null.
  int n = GameController::getInstance()->getCoinOptionsNo();
  // A count outside 2..4 would index past the four coin slots of a seat.
  return n < 2 ? 2 : (n > 4 ? 4 : n);
}

// Mode 0 is a human and mode 1 the computer. For any other mode, or a seat outside 0..3, both this
// and isPlayerCPU are false, which is how createPlayer recognises an empty seat.
bool GamePlay::isPlayerHuman(int seat) const {
  return seat >= 0 && seat < 4 && GameController::getInstance()->getPlayerMode(seat) == 0;
}

bool GamePlay::isPlayerCPU(int seat) const {
  return seat >= 0 && seat < 4 && GameController::getInstance()->getPlayerMode(seat) == 1;
}

// Runs fn through a pool of reusable actions. The list grows only when no pooled call is free, so
// its size follows the largest number of calls pending at one time, not the length of the match.
void GamePlay::after(float delay, const std::function<void()>& fn) {
  // A pooled call held by nothing else has ended (or was stopped) and can start again.
  for (engine::ActionInterval* pooled : delayedCalls) {
    // A count of one means that only the list still holds the call. Resetting one that is still
    // running would replace the function it has yet to call.
    if (pooled->getReferenceCount() == 1) {
      auto* call = static_cast<DelayedCall*>(pooled);
      call->reset(delay, fn);
      runAction(call);
      return;
    }
  }
  DelayedCall* call = DelayedCall::make(delay, fn);
  // The list keeps the reference that make handed over. Without it an ended call would be
  // destroyed and the pointer left dangling.
  delayedCalls.push_back(call);
  runAction(call);
}

// The number is not padded to a fixed width: frame 5 is "dice005" and frame 12 is "dice0012". The
// names must match those in dice_ss.plist.
std::string GamePlay::diceFrameName(int frame) { return format("dice00%d", frame); }

int GamePlay::diceSetOf(int seat) {
  // Seat 0 uses set 1, which is frames 9 to 17, and seat 3 uses set 0, frames 0 to 8. A seat out
  // of range also falls back to set 0.
  static const int sets[4] = {1, 2, 3, 0};
  return seat >= 0 && seat < 4 ? sets[seat] : 0;
}

float GamePlay::getMoveTime(Vec2 from, Vec2 to, float speedUnit, float factor) {
  // A distance of 100 with speedUnit 200 and factor 2 gives 1. Equal points give 0, and speedUnit
  // must not be zero.
  return from.distance(to) / speedUnit * factor;
}

void GamePlay::initGame() {
  auto* controller = GameController::getInstance();
  const float W = winSize.width, H = winSize.height;

  boardLayer = engine::Layer::create();
  addChild(boardLayer, 2);
  boardLayer->setContentSize(winSize);

  auto* bg = engine::Sprite::create("BG_2.jpg");
  if (bg) {
    bg->setPosition(W / 2, H / 2);
    boardLayer->addChild(bg, 0);
  }
  auto* board = engine::Sprite::create(format("playAreaPath_%d.png", controller->getBoardNo()));
  if (board) {
    board->setPosition(W / 2, H / 2);
    boardLayer->addChild(board, 1);
  }

  auto* frames = engine::Director::getInstance()->getSpriteFrameCache();
  frames->addSpriteFramesWithFile("dice_ss.plist");
  // Every roll shows a dozen die frames; look them up by name once.
  for (int i = 0; i < kDiceFrameCount; ++i) {
    diceFrames[i] = frames->getSpriteFrameByName(diceFrameName(i));
    // The retain keeps the stored pointer valid even if the cache lets go of its frames. A frame
    // the sheet lacks stays null, which diceFrame passes on to its callers.
    if (diceFrames[i]) diceFrames[i]->retain();
  }
  // Three separate sprites are needed because a node can have only one parent. Normal and selected
  // show the same face, so a press does not change the picture; the disabled one is dimmed.
  auto* normal = dieFace(diceFrameName(5));
  auto* selected = dieFace(diceFrameName(5));
  auto* disabled = dieFace(diceFrameName(0));
  disabled->setOpacity(100);
  diceButton = engine::MenuItemImage::createWithSprites(
      normal, selected, disabled, [this](engine::Ref* sender) { diceCall(sender); });
  diceButton->setPosition(W / 2, H / 2);
  diceButton->setTag(0);
  auto* diceMenu = engine::Menu::createWithItem(diceButton);
  // With the menu at the origin, the button's position is simply a point on the board layer. The
  // other menus are placed the same way.
  diceMenu->setPosition(0, 0);
  boardLayer->addChild(diceMenu, 10);

  backButton = imageButton("back.png", [this](engine::Ref* sender) { backCall(sender); });
  backButton->setPosition(70, H - 60);
  backButton->setName("back");
  backButton->setScale(0.8f);
  auto* backMenu = engine::Menu::createWithItem(backButton);
  backMenu->setPosition(0, 0);
  boardLayer->addChild(backMenu, 10);

  std::string soundFile = format("sound_%d.png", controller->isSFXEnabled() ? 1 : 0);
  soundButton = imageButton(soundFile, [this](engine::Ref* sender) { soundTapped(sender); });
  soundButton->setPosition(W - 70, H - 60);
  soundButton->setName("sound");
  soundButton->setScale(0.8f);
  auto* soundMenu = engine::Menu::createWithItem(soundButton);
  soundMenu->setPosition(0, 0);
  boardLayer->addChild(soundMenu, 0);

  engine::log("int dicePoint==%d lastDicePoint==%d NoSamePoint==%d ", match.dicePoint,
              match.lastDicePoint, match.NoSamePoint);
}

// The name plate across the top of a seat's panel (in the panel's own units, 300 wide), and
// the room an online avatar takes where it stands over the plate's end.
namespace {
// The free stretch is 234 wide and centred on 150, the middle of the panel.
constexpr float kPlateLeft = 33, kPlateRight = 267, kPlateHalfHeight = 20;
constexpr float kAvatarHalf = 50;  // the avatar's frame, in the panel's units
constexpr float kNameSmallest = 16;
}  // namespace

void GamePlay::fitNamePlate(engine::Label* label, engine::Size panel, Vec2 avatarOffset) {
  // The avatar offset is in board units while the label lives inside the scaled panel, so offsets
  // are divided by this scale: 90 on the board is 100 in a panel scaled 0.9. Seat 0 can speak for
  // all seats because createPlayer gives every panel the same scale.
  const float scale = playerPanel[0] ? playerPanel[0]->getScale() : 1.0f;
  engine::Span room{kPlateLeft, kPlateRight};
  if (avatarOffset.x != 0 || avatarOffset.y != 0) {
    const Vec2 at(panel.width / 2 + avatarOffset.x / scale,
                  panel.height / 2 + avatarOffset.y / scale);
    const float plateY = label->getPosition().y;
    // The avatar takes room only if it overlaps the plate in height, that is, when their centres
    // are less than 50 + 20 = 70 apart. One standing higher or lower leaves the whole plate to the
    // name.
    if (std::fabs(at.y - plateY) < kAvatarHalf + kPlateHalfHeight)
      room = engine::freeSpan(room, {at.x - kAvatarHalf, at.x + kAvatarHalf}, 4);
  }
  // A name that stands clear where it is stays there; else it goes to the free stretch.
  const float half = label->getContentSize().width / 2;
  const float x = label->getPosition().x;
  // At x 150 a name 200 wide covers 50 to 250 and is left alone; one 240 wide covers 30 to 270,
  // passes both ends, and is centred and fitted.
  if (x - half >= room.from && x + half <= room.to) return;
  label->setPositionX(room.centre());
  engine::fitLabel(label, room.width(), kNameSmallest);
}

void GamePlay::createPlayer() {
  auto* controller = GameController::getInstance();
  const float W = winSize.width, H = winSize.height;
  const int boardNo = controller->getBoardNo();

  Vec2 panelPoint[4], avatarPoint[4];
  for (int s = 0; s < 4; ++s) {
    panelPoint[s] = Vec2(W / 2 + ludo::kPanelOffsets[s].dx, H / 2 + ludo::kPanelOffsets[s].dy);
    avatarPoint[s] = Vec2(W / 2 + ludo::kAvatarOffsets[s].dx, H / 2 + ludo::kAvatarOffsets[s].dy);
  }

  auto* boardBg = engine::Sprite::create(format("boardBg_%d.jpg", boardNo));
  if (boardBg) {
    boardBg->setPosition(W / 2, H / 2);
    boardBg->setColor(engine::Color3B{0, 0, 0});
    boardLayer->addChild(boardBg, 0);
  }

  static const char* modeNames[3] = {"Human", "CPU", "None"};
  auto modeName = [&](int s) {
    int mode = controller->getPlayerMode(s);
    return std::string(mode >= 0 && mode < 3 ? modeNames[mode] : "None");
  };
  // Remembers which pool a computer seat's name came from, because the avatar has to follow it: 1
  // loads the picture named after the opponent, 0 picks a random guest icon.
  int poolFlip[4] = {0, 0, 0, 0};
  auto userName = [&]() {
    // Being logged in is not enough. A player who did not choose to play with Facebook appears
    // under the guest name.
    if (kit::Services::facebook()->isLoggedIn() && playWithFacebook) return controller->fbUserName;
    return controller->guestName;
  };
  // The player's own name is taken before any opponent draws one.
  if (multiplayer) playerName[3] = userName();

  for (int s = 0; s < 4; ++s) {
    playerPanel[s] = engine::Sprite::create("port_" + std::to_string(boardNo) + "_" +
                                            std::to_string(s) + ".png");
    if (!playerPanel[s]) playerPanel[s] = engine::Sprite::create();
    playerPanel[s]->setScale(0.9f);
    playerPanel[s]->setPosition(panelPoint[s]);
    boardLayer->addChild(playerPanel[s], 1);

    playerName[s] = modeName(s);
    if (multiplayer) {
      if (isPlayerCPU(s)) {
        poolFlip[s] = GameController::getRandom(0, 1);
        // A name already held by another seat is drawn again, up to four draws in all. After a
        // fourth clash the repeated name is kept, so a short list of names cannot hold the loop
        // forever.
        for (int draw = 0; draw < 4; ++draw) {
          playerName[s] = poolFlip[s] == 1 ? controller->getFBopponentName()
                                           : controller->getGuestOpponentName();
          bool taken = false;
          for (int o = 0; o < 4; ++o)
            if (o != s && playerName[o] == playerName[s]) taken = true;
          if (!taken) break;
        }
      }
      // Repeated on each pass because the pass for seat 3 has just written its mode name, or a
      // drawn name, over the player's own.
      playerName[3] = userName();
    }

    auto* nameLabel = engine::Label::createWithTTF(playerName[s], "ARLRDBD.TTF", 25);
    if (nameLabel) {
      engine::Size panelSize = playerPanel[s]->getContentSize();
      nameLabel->setPosition(panelSize.width / 2, panelSize.height - 32);
      nameLabel->setName("seatName");
      playerPanel[s]->addChild(nameLabel);
      // The same test guards the avatar block below. The two must agree, or a name would make room
      // for a picture that is not there.
      const bool withAvatar = multiplayer && (s == 3 || isPlayerCPU(s));
      fitNamePlate(nameLabel, panelSize, withAvatar ? avatarPoint[s] - panelPoint[s] : Vec2());
    }

    if (multiplayer && (s == 3 || isPlayerCPU(s))) {
      auto* frame = engine::Sprite::create("start-coin-boxxx.png");
      if (frame) {
        frame->setPosition(avatarPoint[s] + Vec2(3, -5));
        frame->setScale(0);
        boardLayer->addChild(frame, 1);
      }
      engine::Sprite* avatar = nullptr;
      bool byWidth = false;
      if (s == 3) {
        // If the profile picture has not been loaded, the guest icon is shown, although the name
        // is still the Facebook one.
        if (kit::Services::facebook()->isLoggedIn() && playWithFacebook &&
            controller->fbProfileTexture) {
          avatar = engine::Sprite::createWithTexture(controller->fbProfileTexture);
          byWidth = true;
        } else {
          avatar = engine::Sprite::create(format("player_ico_%d.png", controller->guestModeImgNo));
        }
      } else if (poolFlip[s] == 0) {
        avatar =
            engine::Sprite::create(format("player_ico_%d.png", GameController::getRandom(1, 6)));
      } else {
        avatar = engine::Sprite::create(playerName[s] + ".jpg");
      }
      if (avatar) {
        engine::Size size = avatar->getContentSize();
        // The chosen side is scaled to 90 units, so a guest icon 180 high gets scale 0.5. The
        // profile picture is measured by its width, the others by height, and a picture of no size
        // is left unscaled to avoid dividing by zero.
        float extent = byWidth ? size.width : size.height;
        if (extent > 0) avatar->setScale(90.0f / extent);
        avatar->setPosition(avatarPoint[s]);
        avatar->setOpacity(0);
        // Scales the random number to 0..1, so each avatar waits between 1 and 4 seconds before
        // its half-second fade and they do not all appear together. A value of 0.5 waits 2.5
        // seconds.
        float r = static_cast<float>(lrand48()) / 2147483648.0f;
        avatar->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1 + 3 * r), engine::FadeIn::create(0.5f)}));
        boardLayer->addChild(avatar, 1);
      }
    }

    // All four slots are filled even when fewer coins play, so cellPoint can answer for any coin
    // in the yard.
    for (int c = 0; c < 4; ++c)
      yardPos[s][c] =
          panelPoint[s] + Vec2(ludo::kYardSlotOffsets[c].dx, ludo::kYardSlotOffsets[c].dy);

    // An empty seat still gets its panel, markers and coins, only dimmed, so its coin pointers are
    // valid like those of a playing seat.
    const bool empty = !isPlayerHuman(s) && !isPlayerCPU(s);
    if (empty) playerPanel[s]->setOpacity(100);
    for (int c = 0; c < coinCount(); ++c) {
      auto* marker = engine::Sprite::create("blank.png");
      if (marker) {
        marker->setPosition(yardPos[s][c]);
        boardLayer->addChild(marker, 1);
        if (empty) marker->setOpacity(50);
      }
      auto* coin = engine::Sprite::create(format("piece_%d.png", s));
      if (!coin) coin = engine::Sprite::create();
      // The tag mirrors the coin's position, and -1 stands for the yard.
      coin->setTag(-1);
      coin->setPosition(yardPos[s][c]);
      coin->setScale(1.0f);
      boardLayer->addChild(coin, 1);
      if (empty) coin->setOpacity(50);
      playerCoin[s][c] = coin;
    }
  }
}

void GamePlay::showSeatName(int seat, const std::string& name, Vec2 avatarOffset) {
  if (seat < 0 || seat > 3 || !playerPanel[seat]) return;
  // Stored before the label is looked up, so getPlayerName returns the new name even when the seat
  // has no label.
  playerName[seat] = name;
  auto* label = dynamic_cast<engine::Label*>(playerPanel[seat]->getChildByName("seatName"));
  if (!label) return;
  const engine::Size panelSize = playerPanel[seat]->getContentSize();
  // An earlier fit may have shrunk or moved the label. Size and place go back to their starting
  // values so that the new name is measured afresh.
  label->setFontSize(25);
  label->setString(name);
  label->setPosition(panelSize.width / 2, panelSize.height - 32);
  fitNamePlate(label, panelSize, avatarOffset);
}

// Makes one node for each track and home cell. They lie far behind the background and serve as
// anchors: cellPoint reads their positions when a coin needs a point. For a local match it also
// sets the first turn and the ads going.
void GamePlay::setPathImg() {
  const float H = winSize.height;
  // The tables are laid out for a height of 1024 and are kept centred vertically: on a screen 1280
  // high every point moves up by 128, on one 1024 high by nothing. The x value is used unchanged.
  auto screenPoint = [H](ludo::BoardPoint p) { return Vec2(p.x, H / 2 - 512 + p.b); };

  for (int cell = 0; cell < ludo::kTrackCellCount; ++cell) {
    auto* node = engine::Sprite::create("piece_0.png");
    if (!node) node = engine::Sprite::create();
    node->setScale(0.5f);
    node->setPosition(screenPoint(ludo::kTrackCells[cell]));
    boardLayer->addChild(node, -10);
    pathCell[cell] = node;
  }
  engine::log("//---------PathHomeData---------//");
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < ludo::kHomeCellsPerSeat; ++i) {
      auto* node = engine::Sprite::create("piece_0.png");
      if (!node) node = engine::Sprite::create();
      node->setScale(0.5f);
      node->setPosition(screenPoint(ludo::kHomeCells[s][i]));
      boardLayer->addChild(node, -10);
      homePathCell[s][i] = node;
    }
  }
  for (int k = 0; k < 4; ++k) {
    auto* star = engine::Sprite::create("star.png");
    if (!star) star = engine::Sprite::create();
    star->setPosition(screenPoint(ludo::kTrackCells[ludo::kStarCells[k]]));
    // The tag holds the index of the track cell under the star.
    star->setTag(ludo::kStarCells[k]);
    boardLayer->addChild(star, -1);
    starCell[k] = star;
  }

  if (!multiplayer) {
    // The wait lets the constructor finish first: applyResume runs after this function, and
    // resumeTurn needs the state it restores. At speed 0.2 the first turn starts after 1 second.
    after(speed() * 5, [this] {
      if (resuming) {
        resumeTurn();
      } else {
        setCoinMovingOff(0);
      }
    });
    startAdSchedule();
  }
}

// Counted from the start, kind 2 is loaded at 1, 182 and 1083 seconds and shown at 181, 1082 and
// 1263. The sequence then ends and does not repeat. The calls hold a plain pointer to the Extras
// object, which must outlive them.
void GamePlay::startAdSchedule() {
  Extras* extras = GameController::getInstance()->getExtras();
  auto call = [](const std::function<void()>& fn) { return engine::CallFunc::create(fn); };
  runAction(engine::Sequence::create({
      engine::DelayTime::create(1.0f),
      call([extras] { extras->loadAds(2); }),
      engine::DelayTime::create(180.0f),
      call([extras] { extras->showAds(2); }),
      engine::DelayTime::create(1.0f),
      call([extras] { extras->loadAds(2); }),
      engine::DelayTime::create(900.0f),
      call([extras] { extras->showAds(2); }),
      engine::DelayTime::create(1.0f),
      call([extras] { extras->loadAds(2); }),
      engine::DelayTime::create(180.0f),
      call([extras] { extras->showAds(2); }),
  }));
}

// Works only after setPathImg has built the nodes, and seat and coin must be in 0..3 because they
// are not checked. The coin matters only in the yard, where each has its own slot; elsewhere coins
// on one position share a point.
Vec2 GamePlay::cellPoint(int seat, int coin, int position) const {
  if (position < 0) return yardPos[seat][coin];
  // The first position of the home column maps to index 0. This range has to be tested before the
  // track lookup, which would otherwise take the position for a shared cell.
  if (position >= ludo::kHomeColumnFirst && position <= ludo::kHomePosition)
    return homePathCell[seat][position - ludo::kHomeColumnFirst]->getPosition();
  // No seat is passed on, so a track position means the same point for every seat.
  return pathCell[ludo::cellOf(position)]->getPosition();
}
