// RuleScreen: the layout tables, the build step, the pickers, the speed slider and the back and
// play buttons of the setup screen. The rules panel is in RuleScreenRules.cpp.
#include "screens/RuleScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/GameController.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "platform/Extras.h"
#include "screens/KeyListening.h"
#include "screens/Message.h"
#include "screens/ScreenLayout.h"

namespace {

// Builds the match setup from stored choices and writes each new choice back as it is made. init
// loads the stored values into GameController, then builds the rows from those values, so loading
// has to come first. A tap on a picker reaches its handler, which reads the choice from the
// button's tag, rejects it if out of range, saves it under its key, sets it in the controller and
// redraws the row. Play then checks the seats held by the controller before it opens the match.
const char* const kHideAdKey = "HideAd";
const engine::Color4B kSelectedNumber(50, 0, 1, 255);

// Seat 2 as a computer (mode 1) gives "playerselection_2_1.png", so a new mode needs a picture for
// each of the four seats.
std::string seatPicture(int seat, int mode) {
  return "playerselection_" + std::to_string(seat) + "_" + std::to_string(mode) + ".png";
}

// Boards count from 0 and their pictures from 1: board 0 shows "boardset_th_1.png".
std::string boardPicture(int board) { return "boardset_th_" + std::to_string(board + 1) + ".png"; }

// Gives -1 for a null sender or one that is not a node. The pickers' range checks turn that away
// before it can index an array.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node != nullptr ? node->getTag() : -1;
}

}  // namespace

engine::Scene* RuleScreen::createScene() {
  RuleScreen* layer = create();
  if (layer == nullptr) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

RuleScreen* RuleScreen::create() {
  auto* layer = new RuleScreen();
  if (!layer->init()) {
    // A layer whose init failed is given up here, and the null passes on through createScene, so
    // callers must check for it.
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

RuleScreen::~RuleScreen() = default;

bool RuleScreen::init() {
  if (!engine::Layer::init()) return false;
  GameController* gc = GameController::getInstance();

  // Back from a match, which stopped every sound.
  if (gc->getPrevGameScreen() == GameController::kGameScreen && gc->isSFXEnabled()) {
    gc->playBGM("bg.mp3", true);
  }
  // Clears what the main menu's online button may have set, so Play opens a local match.
  gc->isMultiplayerMode = false;
  winSize = engine::Director::getInstance()->getVisibleSize();

  gc->getExtras()->loadAds(2);
  // The callback captures nothing and fetches the controller when it runs, a second after the load
  // was asked for.
  runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
                                        GameController::getInstance()->getExtras()->showAds(2);
                                      })}));

  // Must run before the pickers are built: they use the board, start number and coin count as
  // array indexes.
  reloadConfiguration();

  using E = screens::Element<RuleScreen>;
  const float W = winSize.width, H = winSize.height;
  const std::vector<E> below = {{"background", "BG_2.jpg", {W / 2, H / 2}}};
  background = screens::buildLayout(this, this, below).sprite("background");

  // Comes before the rows, which are added to this view's inner container.
  buildScrollView();
  // Must come before buildPickers, which chooses each seat's picture from the mode in memory.
  reloadPlayerModes();
  buildPickers();
  buildRuleRows();
  buildLevelRow();
  applyRuleZeroDisplay();
  buildButtons();
  if (gc->getStartCoinNo() == 6) applyStartSixOnEntry();

  // Eleven calls in all, one a second from 1 s on.
  schedule([this](float) { HideAd(); }, 1.0f, 10, 0.0f, kHideAdKey);
  return true;
}

// Copies the stored choices into the controller and writes nothing back. This also replaces the
// fixed online setup, which the main menu puts into the same controller fields.
void RuleScreen::reloadConfiguration() {
  GameController* gc = GameController::getInstance();
  // The checked reads: a damaged value comes back as its default.
  gc->setDiceType(gc->getIntegerForKey("diceType", 0));
  gc->setDiceThrow(gc->getIntegerForKey("diceThrow", 0));
  gc->setSpeedBar(gc->getStoredSpeedBar());
  gc->setBoardNo(gc->getStoredBoardNo());
  gc->setStartCoinNo(gc->getStoredStartCoinNo());
  gc->setCoinOptionsNo(gc->getStoredCoinOptionsNo());
  gc->setCpuLevel(gc->getStoredCpuLevel());
  reloadGameRules();
}

void RuleScreen::reloadPlayerModes() {
  GameController* gc = GameController::getInstance();
  // The online setup overwrites the seats in memory as well, so they are read from storage again
  // here.
  for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, gc->getStoredPlayerMode(seat));
}

void RuleScreen::buildScrollView() {
  const float W = winSize.width, H = winSize.height;
  scrollView = engine::ScrollView::create();
  scrollView->setName("scroll");
  scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
  scrollView->setBounceEnabled(true);
  // On a screen 1280 high the view is about 1094 high and centred at 705, so it spans roughly 158
  // to 1252 and leaves the bottom strip to the back and play buttons at y 70.
  scrollView->setContentSize(engine::Size(W, static_cast<float>(H / 1.17)));
  scrollView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  scrollView->setPosition(W / 2, H / 2 + 65);
  // The rows take their heights from kContentHeight, so a change to it moves the upper rows while
  // the level row stays 60 above the bottom.
  scrollView->setInnerContainerSize(engine::Size(W, kContentHeight));
  addChild(scrollView, 100);
}

void RuleScreen::buildPickers() {
  GameController* gc = GameController::getInstance();
  const float W = winSize.width;
  using E = screens::Element<RuleScreen>;
  using screens::Pressed;
  const engine::Vec2 one(1, 1), box(0.9f, 0.9f), left(0, 0.5f);
  const auto seat = &RuleScreen::changePlayerMode;
  const auto board = &RuleScreen::changeBoardSelection;
  const auto start = &RuleScreen::changeStartCoinSelection;
  const auto coins = &RuleScreen::changeCoinOptionsSelection;
  const std::string numberBox = "start-coin-boxxx.png";
  // Content coordinates: y counts from the bottom of the content, written as the distance from
  // its top (T). The speed slider comes between the two halves, in the order of the rows.
  const float T = kContentHeight;
  const Pressed dim = Pressed::kDim200, same = Pressed::kSame;
  // The seats run clockwise from the top left: 0, 1, then 2 at the bottom right and 3 at the
  // bottom left. The tag is the seat or board number that the handler reads back, so it must match
  // the name's number.
  const std::vector<E> upper = {
      // name, picture, position, scale, z, tag, action, pressed look, anchor
      {"seat0", seatPicture(0, gc->getPlayerMode(0)), {80, T - 80}, one, 0, 0, seat, dim},
      {"seat1", seatPicture(1, gc->getPlayerMode(1)), {200, T - 80}, one, 0, 1, seat, dim},
      {"seat2", seatPicture(2, gc->getPlayerMode(2)), {200, T - 200}, one, 0, 2, seat, dim},
      {"seat3", seatPicture(3, gc->getPlayerMode(3)), {80, T - 200}, one, 0, 3, seat, dim},
      {"board0", boardPicture(0), {W / 2 + 10, T - 150}, one, 0, 0, board},
      {"board1", boardPicture(1), {W / 2 + 220, T - 150}, one, 0, 1, board},
      {"speedHeading", "coin-speed.png", {-5, T - 360}, one, 0, -1, nullptr, same, left},
  };
  // The tags differ between the two rows: a start box carries its value, 1 to 6, while a coins box
  // carries an index, 0 to 2, standing for 2 to 4 coins.
  const std::vector<E> lower = {
      {"startHeading", "start-coin.png", {-5, T - 460}, one, 0, -1, nullptr, same, left},
      {"start1", numberBox, {280 + 85 * 0, T - 460}, box, 0, 1, start},
      {"start2", numberBox, {280 + 85 * 1, T - 460}, box, 0, 2, start},
      {"start3", numberBox, {280 + 85 * 2, T - 460}, box, 0, 3, start},
      {"start4", numberBox, {280 + 85 * 3, T - 460}, box, 0, 4, start},
      {"start5", numberBox, {280 + 85 * 4, T - 460}, box, 0, 5, start},
      {"start6", numberBox, {280 + 85 * 5, T - 460}, box, 0, 6, start},
      {"coinsHeading", "number-of-coin.png", {-5, T - 560}, one, 0, -1, nullptr, same, left},
      {"coins0", numberBox, {340 + 85 * 0, T - 560}, box, 0, 0, coins},
      {"coins1", numberBox, {340 + 85 * 1, T - 560}, box, 0, 1, coins},
      {"coins2", numberBox, {340 + 85 * 2, T - 560}, box, 0, 2, coins},
  };
  engine::Node* content = scrollView->getInnerContainer();
  const screens::Built top = screens::buildLayout(this, content, upper);
  buildSpeedSlider();
  const screens::Built rows = screens::buildLayout(this, content, lower);
  // The buttons are looked up by the names in the tables above, so renaming a row there means
  // changing the lookup here too.
  for (int s = 0; s < 4; ++s) playerModeItems[s] = top.button("seat" + std::to_string(s));
  for (int b = 0; b < 2; ++b) boardItems[b] = top.button("board" + std::to_string(b));
  for (int v = 1; v <= 6; ++v) {
    startCoinItems[v - 1] = rows.button("start" + std::to_string(v));
    decorateNumberBox(startCoinItems[v - 1], v);
  }
  for (int k = 0; k < 3; ++k) {
    coinOptionItems[k] = rows.button("coins" + std::to_string(k));
    // Index 0 is labelled 2 and index 2 is labelled 4.
    decorateNumberBox(coinOptionItems[k], k + 2);
  }

  // The next three lines mark the current choices and index without a check. They rely on a board
  // of 0 or 1, a start number of 1 to 6 and a coin count of 2 to 4; a count of 4 marks box 2.
  boardItems[gc->getBoardNo()]->setScale(1.1f);
  showBoxSelected(startCoinItems[gc->getStartCoinNo() - 1], true);
  showBoxSelected(coinOptionItems[gc->getCoinOptionsNo() - 2], true);
}

void RuleScreen::buildLevelRow() {
  using E = screens::Element<RuleScreen>;
  const engine::Vec2 one(1, 1), left(0, 0.5f);
  const auto level = &RuleScreen::changeCpuLevelSelection;
  const std::string box = "level-box.png";
  // Below the nine rule rows, at the bottom of the content.
  const float y = 60;
  const std::vector<E> table = {
      {"levelHeading",
       "computer-level.png",
       {-5, y},
       one,
       0,
       -1,
       nullptr,
       screens::Pressed::kSame,
       left},
      {"level0", box, {370 + 130 * 0, y}, one, 0, 0, level},
      {"level1", box, {370 + 130 * 1, y}, one, 0, 1, level},
      {"level2", box, {370 + 130 * 2, y}, one, 0, 2, level},
  };
  const screens::Built row = screens::buildLayout(this, scrollView->getInnerContainer(), table);
  static const char* const kLevelWords[3] = {"Easy", "Normal", "Hard"};
  for (int k = 0; k < 3; ++k) {
    cpuLevelItems[k] = row.button("level" + std::to_string(k));
    decorateLevelBox(cpuLevelItems[k], kLevelWords[k]);
  }
  // The clamp keeps the index inside the three boxes. It affects only which box is lit; the level
  // in the controller stays as it was.
  const int stored = std::clamp(GameController::getInstance()->getCpuLevel(), 0, 2);
  showBoxSelected(cpuLevelItems[stored], true);
}

// Gives the box a hidden highlight with tag 1 and a label with tag 2. showBoxSelected finds them
// by these tags, so the numbers must agree.
void RuleScreen::decorateNumberBox(engine::MenuItemImage* box, int number) {
  const engine::Size size = box->getContentSize();
  engine::Sprite* highlight = screens::pictureOrEmpty("start-coin-box.png");
  highlight->setPosition(size.width / 2, size.height / 2);
  highlight->setVisible(false);
  box->addChild(highlight, 0, 1);
  engine::Label* label = engine::Label::createWithTTF(std::to_string(number), "ARLRDBD.TTF", 65);
  label->setPosition(size.width / 2 - 5, size.height / 2 + 5);
  box->addChild(label, 0, 2);
}

// Uses the same two tags as decorateNumberBox, which lets showBoxSelected serve the level boxes
// too.
void RuleScreen::decorateLevelBox(engine::MenuItemImage* box, const char* word) {
  const engine::Size size = box->getContentSize();
  engine::Sprite* highlight = screens::pictureOrEmpty("level-box-on.png");
  highlight->setPosition(size.width / 2, size.height / 2);
  highlight->setVisible(false);
  box->addChild(highlight, 0, 1);
  engine::Label* label = engine::Label::createWithTTF(word, "ARLRDBD.TTF", 27);
  label->setPosition(size.width / 2, size.height / 2 + 2);
  box->addChild(label, 0, 2);
}

// Changes this one box only. The handlers therefore clear the whole row before they light the new
// choice.
void RuleScreen::showBoxSelected(engine::MenuItemImage* box, bool selected) {
  if (engine::Node* highlight = box->getChildByTag(1)) highlight->setVisible(selected);
  if (auto* label = dynamic_cast<engine::Label*>(box->getChildByTag(2))) {
    label->setTextColor(selected ? kSelectedNumber : engine::Color4B::WHITE);
  }
}

void RuleScreen::buildSpeedSlider() {
  speedSlider = engine::Slider::create();
  speedSlider->setName("speed");
  speedSlider->loadBarTexture("main-bar.png");
  speedSlider->loadSlidBallTextures("bar-coin.png", "bar-coin.png", "bar-coin.png");
  speedSlider->loadProgressBarTexture("bar-dot.png");
  // The same height as the speed heading in the upper table; move both together.
  speedSlider->setPosition(winSize.width / 2 + 125, kContentHeight - 360);
  speedSlider->setPercent(speedToPercent(GameController::getInstance()->getSpeedBar()));
  speedSlider->addTouchEventListener([this](engine::Ref* slider, engine::Widget::TouchEventType t) {
    speedTouched(slider, static_cast<int>(t));
  });
  scrollView->getInnerContainer()->addChild(speedSlider);
}

// The inverse of percentToSpeed: a speed of 0.4 gives 0.6 * 100 / 0.8 = 75 percent.
int RuleScreen::speedToPercent(float speed) {
  // Rounded, not truncated: a speed stored from a percent reads back as that same percent, so
  // a touch that does not move the thumb stores the speed again unchanged.
  return static_cast<int>(std::lround((1.0f - speed) * 100.0f / 0.8f));
}

// The value falls as the thumb moves up the scale: 0 percent gives 1.0, 50 gives 0.6 and 100 gives
// 0.2.
float RuleScreen::percentToSpeed(int percent) {
  return 1.0f - (static_cast<float>(percent) / 100.0f) * 0.8f;
}

// A press only clicks; the speed is stored on release. Other touch events are ignored, so a drag
// that ends in any other way leaves the stored speed alone.
void RuleScreen::speedTouched(engine::Ref*, int type) {
  using T = engine::Widget::TouchEventType;
  GameController* gc = GameController::getInstance();
  if (type == static_cast<int>(T::BEGAN)) {
    gc->playSFX("click.mp3");
  } else if (type == static_cast<int>(T::ENDED)) {
    gc->playSFX("click.mp3");
    // Keeps the percent within 20 to 90, so the stored speed runs from 0.84 down to 0.28. A
    // release at 12 moves the thumb to 20 and stores 0.84.
    if (speedSlider->getPercent() < 20) {
      speedSlider->setPercent(20);
    } else if (speedSlider->getPercent() > 90) {
      speedSlider->setPercent(90);
    }
    const float speed = percentToSpeed(speedSlider->getPercent());
    gc->setFloatForKey("SpeedBar", speed);
    gc->setSpeedBar(speed);
  }
}

void RuleScreen::buildButtons() {
  const float W = winSize.width;
  using E = screens::Element<RuleScreen>;
  const std::vector<E> table = {
      {"back", "back.png", {W / 2 - 150, 70}, {1, 1}, 0, -1, &RuleScreen::exitClicked},
      {"play", "play_rule.png", {W / 2 + 150, 70}, {1, 1}, 0, -1, &RuleScreen::playClicked},
  };
  // These go on the layer itself, not into the scrolling content, so they stay in place while the
  // rows move.
  const screens::Built built = screens::buildLayout(this, this, table);
  backItem = built.button("back");
  playItem = built.button("play");
}

void RuleScreen::onEnter() {
  engine::Layer::onEnter();
  screens::listenForKeys(this);
}

void RuleScreen::onExit() {
  // Mirrors onEnter in reverse: the listener goes before the base class leaves the screen.
  screens::stopListeningForKeys(this);
  engine::Layer::onExit();
}

void RuleScreen::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
  if (keyCode != engine::KeyCode::BACK) return;
  screens::playBackKeyClick();
  GameController::getInstance()->createScene(GameController::kMainScreen, 0, 0);
}

void RuleScreen::HideAd() { GameController::getInstance()->getExtras()->hideAds(1); }

// Steps the tapped seat to its next mode. Any mix of modes is allowed here, even four empty seats;
// playClicked is where the mix is checked.
void RuleScreen::changePlayerMode(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  const int seat = tagOf(sender);
  if (seat < 0 || seat > 3) return;
  const int mode = (gc->getPlayerMode(seat) + 1) % 3;  // human, computer, none, human ...
  gc->setIntegerForKey(GameController::playerModeKey(seat), mode);
  gc->setPlayerMode(seat, mode);
  screens::setButtonPictures(playerModeItems[seat], seatPicture(seat, mode),
                             screens::Pressed::kDim200);
}

void RuleScreen::changeBoardSelection(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  const int board = tagOf(sender);
  if (board < 0 || board > 1) return;
  // Resets both boards, so the previous choice need not be remembered and tapping the current
  // board again leaves it enlarged.
  for (engine::MenuItemImage* item : boardItems) item->setScale(1.0f);
  gc->setIntegerForKey("boardNo", board);
  gc->setBoardNo(board);
  boardItems[board]->setScale(1.1f);
}

void RuleScreen::changeStartCoinSelection(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  const int value = tagOf(sender);
  if (value < 1 || value > 6) return;
  for (engine::MenuItemImage* box : startCoinItems) showBoxSelected(box, false);
  gc->setIntegerForKey("startCoinNo", value);
  gc->setStartCoinNo(value);
  showBoxSelected(startCoinItems[value - 1], true);
  // Runs after the new number is saved and shown, and also when the number already chosen is
  // tapped again.
  applyStartCoinToRules(value);
}

void RuleScreen::changeCoinOptionsSelection(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  const int k = tagOf(sender);
  if (k < 0 || k > 2) return;
  for (engine::MenuItemImage* box : coinOptionItems) showBoxSelected(box, false);
  // Both the store and the controller hold the real count, not the index: the first box saves 2.
  gc->setIntegerForKey("coinOptions", k + 2);
  gc->setCoinOptionsNo(k + 2);
  showBoxSelected(coinOptionItems[k], true);
}

// Unlike the coin count, the level is saved as the box index itself, 0 for Easy to 2 for Hard.
void RuleScreen::changeCpuLevelSelection(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  const int k = tagOf(sender);
  if (k < 0 || k > 2) return;
  for (engine::MenuItemImage* box : cpuLevelItems) showBoxSelected(box, false);
  gc->setIntegerForKey("cpuLevel", k);
  gc->setCpuLevel(k);
  showBoxSelected(cpuLevelItems[k], true);
}

void RuleScreen::exitClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  // Nothing needs saving on the way out, since each picker stored its choice when it was tapped.
  gc->createScene(GameController::kMainScreen, 0, 0);
}

void RuleScreen::playClicked(engine::Ref*) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  bool human = false;
  int inPlay = 0;
  for (int seat = 0; seat < 4; ++seat) {
    const int mode = gc->getPlayerMode(seat);
    if (mode == 0) human = true;
    // Mode 2 is an empty seat and is not counted.
    if (mode == 0 || mode == 1) ++inPlay;
  }
  // One human and three empty seats count 1 and are refused; a human and one computer count 2 and
  // start. Four computers are refused for want of a human.
  if (human && inPlay >= 2) {
    gc->createScene(GameController::kGameScreen, gc->isMultiplayerMode ? 1 : 0, 0);
  } else {
    screens::showMessage(this, "Choose at least one human and two seats.");
  }
}
