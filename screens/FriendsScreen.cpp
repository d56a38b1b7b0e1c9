// FriendsScreen: the layout tables, the three ways into a room, the room before its match and the
// hand-over to the match screen.
#include "screens/FriendsScreen.h"

#include <cctype>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "match/RoomDriver.h"
#include "match/RoomLink.h"
#include "screens/KeyListening.h"
#include "screens/Message.h"
#include "screens/ScreenLayout.h"

namespace {

// Takes a player from choosing a way into an online room to the start of its match. The ways in
// only send a request through the shared RoomLink and show the waiting view; after that update()
// advances the link, and the link's phase decides which view is up or whether the screen leaves.
// playerReady() must succeed before a request is sent, because it opens the link and tells it who
// plays. Once leaving is set, update() does nothing more.
engine::Label* addLabel(engine::Node* parent, const std::string& name, const std::string& text,
                        float size, engine::Vec2 at) {
  engine::Label* label = engine::Label::createWithTTF(text, "ARLRDBD.TTF", size);
  // When the font gives no label an empty one stands in, because the code below and the callers
  // use the result without a check.
  if (!label) label = engine::Label::create();
  label->setName(name);
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

// Asked for at each use instead of being stored, since open() and close() are called while this
// screen is up. The result can be null, which init() and update() allow for.
ludo::RoomLink* link() { return ludo::RoomLink::current(); }

// Searches depth first, the root itself included, and returns the first match, or null when no
// node has the name.
engine::Node* findByName(engine::Node* root, const std::string& name) {
  if (root->getName() == name) return root;
  for (engine::Node* child : root->getChildren())
    if (engine::Node* found = findByName(child, name)) return found;
  return nullptr;
}

}  // namespace

engine::Scene* FriendsScreen::createScene() {
  FriendsScreen* layer = create();
  if (layer == nullptr) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

FriendsScreen* FriendsScreen::create() {
  auto* layer = new FriendsScreen();
  if (!layer->init()) {
    // The layer is not in the autorelease pool yet, so a failed init has to give up its reference
    // here.
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool FriendsScreen::init() {
  if (!engine::Layer::init()) return false;
  winSize = engine::Director::getInstance()->getVisibleSize();
  // Must come before show(), which uses the two views and the status label without checking them.
  buildLayout();
  // A room opened before this screen (the command line's --join or --create, or a restarted
  // program's stored seat) is shown as it goes.
  const ludo::RoomLink* l = link();
  // A link that is already past asking starts on the three ways in too; the first update() then
  // moves it on to the room or the match.
  show(l && l->news().phase == ludo::RoomNews::Phase::Asking ? View::Asking : View::Choose);
  scheduleUpdate();
  return true;
}

// Builds both views in full, once. show() only switches their visibility, so a code typed before a
// refusal is still in the box when the player comes back to it.
void FriendsScreen::buildLayout() {
  const float W = winSize.width, H = winSize.height;
  using E = screens::Element<FriendsScreen>;
  using F = FriendsScreen;
  const engine::Vec2 one(1, 1);
  const std::vector<E> screen = {
      // name, picture, position, scale, z, tag, action
      {"background", "bg.jpg", {W / 2, H / 2}},
      {"back", "back.png", {70, H - 60}, {0.8f, 0.8f}, 2, -1, &F::backClicked},
  };
  screens::buildLayout(this, this, screen);
  addLabel(this, "title", "Play with friends", 60, {W / 2, H - 170});
  status = addLabel(this, "status", "", 34, {W / 2, H / 2 - 380});

  chooseView = engine::Node::create();
  chooseView->setName("chooseView");
  addChild(chooseView, 1);
  const std::vector<E> choose = {
      {"create", "create_room.png", {W / 2, H / 2 + 260}, one, 0, -1, &F::createClicked},
      {"join", "join_room.png", {W / 2, H / 2 - 20}, one, 0, -1, &F::joinClicked},
      {"quick", "quick_match.png", {W / 2, H / 2 - 230}, one, 0, -1, &F::quickClicked},
  };
  screens::buildLayout(this, chooseView, choose);
  addLabel(chooseView, "codeHint", "or type a friend's room code", 30, {W / 2, H / 2 + 160});
  codeBox = engine::EditBox::create(engine::Size(360, 65),
                                    engine::Scale9Sprite::create("name-plate.png"));
  codeBox->setName("code");
  codeBox->setPosition(W / 2, H / 2 + 85);
  codeBox->setFont("ARLRDBD.TTF", 45);
  codeBox->setFontColor(engine::Color3B(255, 255, 255));
  codeBox->setPlaceHolder("Room code");
  codeBox->setPlaceholderFont("ARLRDBD.TTF", 40);
  // The same length that isRoomCode() demands.
  codeBox->setMaxLength(6);
  chooseView->addChild(codeBox);

  roomView = engine::Node::create();
  roomView->setName("roomView");
  addChild(roomView, 1);
  addLabel(roomView, "codeTitle", "Room code", 34, {W / 2, H / 2 + 390});
  codeLabel = addLabel(roomView, "roomCode", "", 110, {W / 2, H / 2 + 300});
  const std::vector<E> room = {
      {"copy", "copy_code.png", {W / 2, H / 2 + 190}, one, 0, -1, &F::copyClicked},
      {"start", "start_room.png", {W / 2, H / 2 - 260}, one, 0, -1, &F::startClicked},
  };
  const screens::Built built = screens::buildLayout(this, roomView, room);
  // Kept because showRoom() shows, hides and dims this button as players come and go.
  startItem = built.button("start");
  addLabel(roomView, "playersTitle", "Players", 34, {W / 2, H / 2 + 100});
  // The lines go down in steps of 60: seat 0 is 40 above the middle and seat 3 is 140 below it,
  // which leaves room for the start button at 260 below.
  for (int s = 0; s < 4; ++s)
    seatLabels[s] = addLabel(roomView, "seat" + std::to_string(s), "", 38,
                             {W / 2, H / 2 + 40 - 60 * static_cast<float>(s)});
}

// Asking hides both views, so only the background, title, back button and status line remain and
// no second request can be tapped.
void FriendsScreen::show(View view) {
  shown = view;
  chooseView->setVisible(view == View::Choose);
  roomView->setVisible(view == View::Room);
  // Cleared for the room as well; showRoom() then writes its own line there.
  status->setString(view == View::Asking ? "Connecting\xE2\x80\xA6" : "");
}

void FriendsScreen::onEnter() {
  engine::Layer::onEnter();
  screens::listenForKeys(this);
}

void FriendsScreen::onExit() {
  screens::stopListeningForKeys(this);
  engine::Layer::onExit();
}

void FriendsScreen::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
  if (keyCode != engine::KeyCode::BACK) return;
  screens::playBackKeyClick();
  ludo::RoomLink::close();
  GameController::getInstance()->createScene(GameController::kMainScreen, 0, 0);
}

// The alphabet leaves out I, L, O, 0 and 1. Small letters fail as well, so typed text must be put
// in capitals first: "K7PQ2M" passes and "k7pq2m" does not.
bool FriendsScreen::isRoomCode(const std::string& code) {
  static const std::string kAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  if (code.size() != 6) return false;
  for (char c : code)
    if (kAlphabet.find(c) == std::string::npos) return false;
  return true;
}

// Looks for each known part anywhere in the reason, minding case, and the first entry that fits
// wins, so the order of the table matters when a reason contains two of them. A reason that fits
// none is shown as it came, after a short lead-in.
std::string FriendsScreen::failureText(const std::string& reason) {
  struct Known {
    const char* part;
    const char* text;
  };
  // update() tests for "cannot be reached" too, so that wording has to change in both places
  // together.
  static const Known known[] = {
      {"no room with code", "No room has that code."},
      {"not found", "No room has that code."},
      {"full", "That room is full."},
      {"already started", "That room's match has already started."},
      {"cannot be reached", "The server cannot be reached."},
      {"seat token", "That match cannot be joined again."},
      {"version", "This game is too old or too new for the server."},
  };
  for (const Known& k : known)
    if (reason.find(k.part) != std::string::npos) return k.text;
  return "The room refused: " + reason;
}

bool FriendsScreen::playerReady() {
  if (!ludo::RoomLink::available()) {
    screens::showMessage(this, "This build of the game has no online play.");
    return false;
  }
  auto* gc = GameController::getInstance();
  const std::string name = gc->getStringForKey("guestName", "");
  std::string why;
  if (!ludo::isRoomName(name, &why)) {
    // An empty name gets an instruction of its own; for other names the checker's reason is shown.
    screens::showMessage(this, name.empty() ? "Choose a name on the guest profile first." : why);
    return false;
  }
  // Opened only after the name has passed, so a refused name opens no link. The player is set on
  // it at once, before the callers send their request.
  ludo::RoomLink* l = ludo::RoomLink::open(ludo::RoomLink::serverUrl());
  if (!l) return false;
  l->setPlayer(name, gc->getStoredGuestModeImgNo());
  return true;
}

// Writes the rules as nine characters, rule i at position i: with only rules 0 and 2 on, the text
// is "101000000". It is cleared first because the loop appends, and any default text would make it
// longer. The four seats are a default that goStraight() replaces when it creates a room.
static ludo::RoomSetup setupScreensRoom() {
  auto* gc = GameController::getInstance();
  ludo::RoomSetup setup;
  setup.rules.clear();
  for (int i = 0; i < 9; ++i) setup.rules += gc->isGameRule(i) ? '1' : '0';
  setup.coins = gc->getCoinOptionsNo();
  setup.start = gc->getStartCoinNo();
  setup.seats = 4;
  return setup;
}

// create takes precedence, and joinCode is then ignored. Nothing is opened here: the work waits in
// the returned call, and an empty function comes back when online play is not available.
std::function<void()> FriendsScreen::launchShortcut(bool create, int seats,
                                                    const std::string& joinCode) {
  if (!ludo::RoomLink::available()) return nullptr;
  Straight request;
  if (create) {
    request.how = Straight::How::Create;
    request.seats = seats;
  } else if (!joinCode.empty()) {
    request.how = Straight::How::Join;
    request.code = joinCode;
  } else {
    // A restarted program (a reloaded page) takes back the seat it had, read once the store is.
    return [] {
      // With no stored seat the call does nothing, and the scene it was made from stays up.
      Straight back;
      back.how = Straight::How::Rejoin;
      if (ludo::RoomLink::storedSeat(&back.code, &back.token)) goStraight(back);
    };
  }
  // Captured by value, because the call is made after this function has returned.
  return [request] { goStraight(request); };
}

void FriendsScreen::goStraight(const Straight& request) {
  engine::Scene* scene = createScene();
  if (!scene) return;
  // The scene goes up before playerReady(), so that a refusal's message appears on this screen,
  // with the ways in still there to tap.
  engine::Director::getInstance()->replaceScene(scene);
  // The cast relies on the layer being the scene's first child, which is how createScene() adds
  // it.
  auto* screen = static_cast<FriendsScreen*>(scene->getChildren().front());
  if (!screen->playerReady()) return;
  ludo::RoomLink* l = link();
  switch (request.how) {
    case Straight::How::Join:
      l->join(request.code);
      break;
    case Straight::How::Create: {
      ludo::RoomSetup setup = setupScreensRoom();
      setup.seats = request.seats;
      l->create(setup);
      break;
    }
    case Straight::How::Rejoin:
      // Lets update() word a failure as the end of the old match and not as a refused code.
      screen->rejoining = true;
      l->rejoin(request.code, request.token);
      break;
  }
  screen->show(View::Asking);
}

void FriendsScreen::createClicked(engine::Ref*) {
  GameController::getInstance()->playSFX("click.mp3");
  if (!playerReady()) return;
  // link() needs no null check here, since playerReady() has just opened it.
  link()->create(setupScreensRoom());
  show(View::Asking);
}

void FriendsScreen::joinClicked(engine::Ref*) {
  GameController::getInstance()->playSFX("click.mp3");
  std::string code = codeBox->getText();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // char outside ASCII can have. "ab2c3d" becomes "AB2C3D".
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Checked before playerReady(), so a mistyped code opens no link.
  if (!isRoomCode(code)) {
    screens::showMessage(this, "A room code is six letters and digits.");
    return;
  }
  if (!playerReady()) return;
  link()->join(code);
  show(View::Asking);
}

void FriendsScreen::quickClicked(engine::Ref*) {
  GameController::getInstance()->playSFX("click.mp3");
  if (!playerReady()) return;
  quickMatch = true;
  link()->quick(setupScreensRoom());
  show(View::Asking);
}

void FriendsScreen::startClicked(engine::Ref*) {
  GameController::getInstance()->playSFX("click.mp3");
  ludo::RoomLink* l = link();
  if (!l || l->news().phase != ludo::RoomNews::Phase::InRoom) return;
  // Open seats and computers do not count. showRoom() uses the same threshold of two to enable the
  // button, so the two must change together.
  int filled = 0;
  for (const ludo::RoomSeatNews& s : l->news().seats) filled += s.kind == "human" ? 1 : 0;
  if (filled < 2) {
    screens::showMessage(this, "Wait for at least one more player.");
    return;
  }
  l->start();
}

void FriendsScreen::copyClicked(engine::Ref*) {
  GameController::getInstance()->playSFX("click.mp3");
  const ludo::RoomLink* l = link();
  if (!l) return;
  screens::showMessage(this, engine::copyText(l->news().code) ? "The code is on the clipboard."
                                                              : "This device has no clipboard.");
}

void FriendsScreen::backClicked(engine::Ref*) {
  // A second tap while the scene is changing would otherwise close the link and create the main
  // screen again.
  if (leaving) return;
  leaving = true;
  GameController::getInstance()->playSFX("click.mp3");
  ludo::RoomLink::close();
  GameController::getInstance()->createScene(GameController::kMainScreen, 0, 0);
}

// Called from update() again and again while in the room, so each text is compared before it is
// set and an unchanged label is left alone. It needs a current link, which update() has checked.
void FriendsScreen::showRoom() {
  const ludo::RoomNews& news = link()->news();
  if (codeLabel->getString() != news.code) codeLabel->setString(news.code);
  int filled = 0;
  for (int s = 0; s < 4; ++s) {
    const ludo::RoomSeatNews& seat = news.seats[s];
    // Stays empty for a kind not handled below, which wipes what the seat showed before. A
    // player's own seat that is marked away reads as the name, then " (you) (away)".
    std::string line;
    if (seat.kind == "human") {
      ++filled;
      line = seat.name + (s == news.seat ? " (you)" : "") + (seat.away ? " (away)" : "");
    } else if (seat.kind == "open") {
      line = "waiting\xE2\x80\xA6";
    } else if (seat.kind == "computer") {
      line = seat.name + " (computer)";
    }
    if (seatLabels[s]->getString() != line) seatLabels[s]->setString(line);
  }
  if (quickMatch) {
    // A public room starts by itself: computers take the seats nobody has taken in a while.
    codeLabel->setVisible(false);
    for (const char* name : {"codeTitle", "copy", "start"})
      if (engine::Node* n = findByName(roomView, name)) n->setVisible(false);
    const std::string wait = "Finding players\xE2\x80\xA6";
    if (status->getString() != wait) status->setString(wait);
    // Leaves before the creator's part, which would make the start button visible again for the
    // player in seat 0.
    return;
  }
  // The room's creator has its first seat and starts the match.
  const bool creator = news.seat == 0;
  // Alone in the room, the creator sees the button dimmed and dead; the second human brings it to
  // full opacity and enables it. The other players do not see it at all.
  startItem->setVisible(creator);
  startItem->setEnabled(creator && filled >= 2);
  startItem->setOpacity(filled >= 2 ? 255 : 120);
  const std::string wait =
      creator ? (filled >= 2 ? "Start when everyone is here." : "Send the code to your friends.")
              : "The room's creator starts the match.";
  if (status->getString() != wait) status->setString(wait);
}

void FriendsScreen::update(float) {
  ludo::RoomLink* l = link();
  if (!l || leaving) return;
  // The link is advanced first, so the phase read below is the newest one.
  l->update(ludo::roomClock());
  const ludo::RoomNews& news = l->news();
  switch (news.phase) {
    case ludo::RoomNews::Phase::Asking:
      if (shown != View::Asking) show(View::Asking);
      break;
    case ludo::RoomNews::Phase::InRoom:
      if (shown != View::Room) show(View::Room);
      showRoom();
      break;
    case ludo::RoomNews::Phase::Ended:
      // Back into a room whose match has just ended: the match screen shows its end.
      if (!news.copy.playable) break;
      [[fallthrough]];
    case ludo::RoomNews::Phase::Playing:
      // Set before the scene is replaced, so another update() cannot build a second match scene.
      // The link is not closed here: the match scene takes it over.
      leaving = true;
      engine::Director::getInstance()->replaceScene(ludo::RoomDriver::scene(l));
      break;
    case ludo::RoomNews::Phase::Failed: {
      // Made into a text of its own before close(), because news refers to data inside the link
      // and must not be read after that.
      std::string text = failureText(news.failure);
      // A stored seat whose room is gone (or whose token ran out) is not the player's fault.
      if (rejoining && news.failure.find("cannot be reached") == std::string::npos)
        text = "The match you were in is over or cannot be joined again.";
      // Reset so that a later failure, from a way in the player taps, gets its own words.
      rejoining = false;
      ludo::RoomLink::close();
      show(View::Choose);
      screens::showMessage(this, text);
      break;
    }
    case ludo::RoomNews::Phase::Idle:
      break;
  }
}
