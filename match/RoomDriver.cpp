// RoomDriver: the room's rolls and choices on the board, the seats' names, avatars and away
// marks, the connection banner and the way out. Depends on RoomDriver.h, GamePlay, RoomLink,
// GameController, the board tables.
#include "match/RoomDriver.h"

#include <cstdio>

#include "app/GameController.h"
#include "engine/ui/DrawNode.h"
#include "rules/GamePlay.h"
#include "rules/core/BoardTables.h"

namespace ludo {

namespace {

// Plays a room's match on the local board. Taps only send a request through the link; the board
// moves when the play comes back in the room's news, which update fetches and playReady applies in
// order. wait_ and waitSeat_ say which play the board can take next, and sent_ stops a second
// request for the same one. The game sets them through turnBegins and choiceWanted. The player's
// own settings are set aside while the room's are in force, and put back on leaving.
engine::Node* findByName(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  for (engine::Node* child : root->getChildren())
    if (engine::Node* found = findByName(child, name)) return found;
  return nullptr;
}

bool anyMarked(const MatchState& st, int seat) {
  if (seat < 0 || seat >= kSeats) return false;
  for (int c = 0; c < kMaxCoins; ++c)
    if (st.coinMovable[seat][c]) return true;
  return false;
}

}  // namespace

// The order matters: takeRoomSetup puts the room's modes and rules into the controller before
// GamePlay is constructed, and dressSeats needs game_ to be set. Gives null without a link.
engine::Scene* RoomDriver::scene(RoomLink* link) {
  if (!link) return nullptr;
  auto* driver = new RoomDriver(link);
  driver->init();
  driver->takeRoomSetup();
  auto* game = new GamePlay(0, 0, driver);
  game->autorelease();
  driver->game_ = game;
  game->addChild(driver);
  driver->release();  // the match layer holds it now
  // The back key and the exit question leave for the main menu, as from an online match.
  GameController::getInstance()->isMultiplayerMode = true;
  driver->dressSeats();
  driver->scheduleUpdate();
  auto* scene = engine::Scene::create();
  scene->addChild(game);
  return scene;
}

RoomDriver::RoomDriver(RoomLink* link) : link_(link) {}

void RoomDriver::takeRoomSetup() {
  auto* gc = GameController::getInstance();
  // The player's own values must be saved before the room's overwrite them below. A rules string
  // shorter than nine characters leaves the remaining rules as the player had them.
  for (int s = 0; s < 4; ++s) own_.modes[s] = gc->getPlayerMode(s);
  for (int i = 0; i < 9; ++i) own_.rules[i] = gc->isGameRule(i);
  own_.coins = gc->getCoinOptionsNo();
  own_.start = gc->getStartCoinNo();
  ownSetupKept_ = true;
  const RoomNews& news = link_->news();
  for (int s = 0; s < 4; ++s) gc->setPlayerMode(s, news.modes[s]);
  for (int i = 0; i < 9 && i < static_cast<int>(news.setup.rules.size()); ++i)
    gc->setGameRule(i, news.setup.rules[i] == '1');
  gc->setCoinOptionsNo(news.setup.coins);
  gc->setStartCoinNo(news.setup.start);
}

void RoomDriver::restoreOwnSetup() {
  // Both matchLeft and onExit come here. The flag lets only the first call restore, so a second
  // one cannot overwrite settings changed in between.
  if (!ownSetupKept_) return;
  ownSetupKept_ = false;
  auto* gc = GameController::getInstance();
  for (int s = 0; s < 4; ++s) gc->setPlayerMode(s, own_.modes[s]);
  for (int i = 0; i < 9; ++i) gc->setGameRule(i, own_.rules[i]);
  gc->setCoinOptionsNo(own_.coins);
  gc->setStartCoinNo(own_.start);
}

void RoomDriver::dressSeats() {
  const RoomNews& news = link_->news();
  const engine::Size win = engine::Director::getInstance()->getVisibleSize();
  for (int s = 0; s < 4; ++s) {
    const RoomSeatNews& seat = news.seats[s];
    engine::Sprite* panel = game_->getPlayerPanel(s);
    if (!panel || news.modes[s] == kModeEmpty) continue;
    const engine::Vec2 panelPoint(win.width / 2 + kPanelOffsets[s].dx,
                                  win.height / 2 + kPanelOffsets[s].dy);
    const engine::Vec2 avatarPoint(win.width / 2 + kAvatarOffsets[s].dx,
                                   win.height / 2 + kAvatarOffsets[s].dy);
    std::string name =
        seat.name.empty() ? (news.modes[s] == kModeComputer ? "Computer" : "Player") : seat.name;
    // The window's centre cancels out in the subtraction, which leaves the avatar's offset from
    // the panel.
    game_->showSeatName(s, name, avatarPoint - panelPoint);
    auto* parent = game_->getBoardLayer();
    if (auto* frame = engine::Sprite::create("start-coin-boxxx.png")) {
      frame->setPosition(avatarPoint + engine::Vec2(3, -5));
      parent->addChild(frame, 1);
    }
    const int avatar = seat.avatar >= 1 && seat.avatar <= 6 ? seat.avatar : 1;
    char file[32];
    std::snprintf(file, sizeof file, "player_ico_%d.png", avatar);
    if (auto* picture = engine::Sprite::create(file)) {
      const float h = picture->getContentSize().height;
      // Brings any picture to a height of 90, so one 180 high gets scale 0.5; the check avoids
      // dividing by zero.
      if (h > 0) picture->setScale(90.0f / h);
      picture->setPosition(avatarPoint);
      picture->setName("roomAvatar");
      parent->addChild(picture, 1);
    }
    if (auto* away = engine::Label::createWithTTF("away", "ARLRDBD.TTF", 24)) {
      away->setPosition(avatarPoint + engine::Vec2(0, -58));
      away->setTextColor(engine::Color4B(255, 220, 80, 255));
      away->setVisible(false);
      away->setName("away");
      parent->addChild(away, 3);
      away_[s] = away;
    }
  }
  if ((banner_ = engine::Label::createWithTTF("", "ARLRDBD.TTF", 30))) {
    banner_->setPosition(win.width / 2, win.height - 140);
    banner_->setName("banner");
    banner_->setVisible(false);
    game_->addChild(banner_, 9);
  }
}

void RoomDriver::showBanner(const std::string& text) {
  if (!banner_) return;
  if (text.empty()) {
    banner_->setVisible(false);
    return;
  }
  // update calls this every frame, so the line is logged only when the text changes or the banner
  // reappears.
  if (banner_->getString() != text || !banner_->isVisible())
    engine::log("online: the banner says \"%s\"", text.c_str());
  if (banner_->getString() != text) banner_->setString(text);
  banner_->setVisible(true);
}

void RoomDriver::showAway() {
  const RoomNews& news = link_->news();
  // Seats that were skipped in dressSeats have no label, and the player's own seat is never marked
  // away.
  for (int s = 0; s < 4; ++s)
    if (away_[s]) away_[s]->setVisible(news.seats[s].away && s != news.seat);
}

void RoomDriver::turnBegins(GamePlay& /*game*/, int seat) {
  wait_ = Wait::Roll;
  waitSeat_ = seat;
  sent_ = false;
}

void RoomDriver::rollWanted(GamePlay& game, int seat) {
  // Only this player's seat may ask, only while the board waits for its roll, and only once. The
  // die's value is not decided here: it arrives later as a play and reaches rollDie in playReady.
  if (!link_ || seat != link_->news().seat || wait_ != Wait::Roll || waitSeat_ != seat || sent_)
    return;
  sent_ = true;
  if (engine::MenuItemImage* die = game.getDiceButton()) die->setEnabled(false);
  link_->roll();
}

void RoomDriver::choiceWanted(GamePlay& game, int seat) {
  // After a penalty nothing is marked: the roll is over and the next turn will follow.
  if (!anyMarked(game.state(), seat)) return;
  wait_ = Wait::Choice;
  waitSeat_ = seat;
  sent_ = false;
}

void RoomDriver::coinPicked(GamePlay& /*game*/, int seat, int coin) {
  if (!link_ || seat != link_->news().seat || wait_ != Wait::Choice || waitSeat_ != seat || sent_)
    return;
  // The coin does not move yet. playReady moves it when the choice comes back from the room.
  sent_ = true;
  link_->choose(coin);
}

bool RoomDriver::playsHere(int seat) const { return link_ && seat == link_->news().seat; }

void RoomDriver::playReady() {
  RoomNews& news = link_->news();
  // The room's copy replaces the board only between moves: the board must be waiting for a roll,
  // and the copy must itself stand at a roll or at the end. Otherwise takeCopy stays set and
  // queued plays are held back.
  if (news.takeCopy && wait_ == Wait::Roll) {
    const StepPhase phase = stepPhase(news.copy);
    if (phase == StepPhase::Roll || phase == StepPhase::Over) {
      news.takeCopy = false;
      news.plays.clear();
      game_->takeState(news.copy.state);  // begins the copy's turn (turnBegins)
      if (phase == StepPhase::Over) {
        // Back only in time to see the end: the winners list as the match left it.
        if (!game_->getWinnerLayer()) game_->createLayerOf(5);
        atMatchEnd();
      }
    }
    return;
  }
  if (news.takeCopy) return;
  // Applies plays until the queue is empty or the board is busy (wait_ is Nothing); the rest stay
  // queued for a later frame.
  while (!news.plays.empty() && wait_ != Wait::Nothing) {
    // A copy, not a reference, because pop_front destroys the element while its fields are still
    // needed.
    const RoomPlay play = news.plays.front();
    // Seat and kind must both match. A roll for seat 2 while seat 2 is to choose a coin is
    // refused, and the play stays in the queue.
    if (play.seat != waitSeat_ || (play.kind == 'r') != (wait_ == Wait::Roll)) {
      engine::log("online: the room's %s of seat %d does not fit the board (waiting for seat %d)",
                  play.kind == 'r' ? "roll" : "choice", play.seat, waitSeat_);
      news.takeCopy = true;  // the board has gone its own way: it takes the room's copy
      return;
    }
    news.plays.pop_front();
    const Wait was = wait_;
    // Cleared before the game is called, since that call may lead to turnBegins or choiceWanted,
    // which set wait_ anew; clearing it afterwards would wipe out their value.
    wait_ = Wait::Nothing;
    if (was == Wait::Roll) {
      game_->rollDie(play.value);
    } else if (game_->isPlayerHuman(play.seat)) {
      game_->humanCoinChoice(play.seat, play.value);
      // A choice the rules turn down keeps the seat choosing, here as in the room.
      if (!game_->state().coinAnyMoving || anyMarked(game_->state(), play.seat)) {
        wait_ = Wait::Choice;
        sent_ = false;
      }
    } else {
      game_->playerCoinTouch(play.seat, play.value);
    }
  }
}

void RoomDriver::update(float /*dt*/) {
  if (!link_) return;
  // The link is updated first, so the banner, the away marks and the plays below all use this
  // frame's news.
  link_->update(roomClock());
  const RoomNews& news = link_->news();
  if (news.phase == RoomNews::Phase::Failed) {
    showBanner("The room cannot be reached: " + news.failure);
  } else if (!news.connected) {
    showBanner("Connection lost, reconnecting\xE2\x80\xA6");
  } else {
    showBanner("");
  }
  showAway();
  playReady();
  // endShown_ keeps this to one run, also when playReady has already called atMatchEnd for a copy
  // that was over.
  if (game_->isMatchOver() && !endShown_) atMatchEnd();
}

void RoomDriver::atMatchEnd() {
  endShown_ = true;
  const MatchState& st = game_->state();
  std::string line;
  for (int k = 0; k < st.noPlayerWin; ++k) line += " " + std::to_string(st.winnerKingNo[k]);
  engine::log("online: the match is over, winners list%s", line.c_str());
  // A room's match is not played again from here.
  engine::Layer* winners = game_->getWinnerLayer();
  // findByName accepts a null root, so without a winners list nothing is hidden.
  if (auto* replay = dynamic_cast<engine::MenuItem*>(findByName(winners, "replay")))
    replay->setVisible(false);
}

void RoomDriver::matchLeft(GamePlay& /*game*/) {
  restoreOwnSetup();
  RoomLink::close();
  // With link_ null, update, rollWanted and coinPicked do nothing, and onExit will not close the
  // link a second time.
  link_ = nullptr;
  unscheduleUpdate();
}

void RoomDriver::onExit() {
  restoreOwnSetup();
  // A room whose match is over has nothing more to say (a match left by another way keeps its
  // seat for the player to come back to).
  if (link_ && link_ == RoomLink::current() && link_->news().ended) {
    RoomLink::close();
    link_ = nullptr;
  }
  engine::Node::onExit();
}

}  // namespace ludo
