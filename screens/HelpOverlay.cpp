// HelpOverlay: see HelpOverlay.h.
#include "screens/HelpOverlay.h"

#include <cmath>

#include "app/GameController.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/ScrollView.h"
#include "screens/KeyListening.h"
#include "screens/Message.h"
#include "screens/ScreenLayout.h"

namespace screens {

namespace {

// Lays the rules of play as scrolling text over whichever screen asks for them. Fixed paragraphs
// come first, then the nine house rules, marked on or off as GameController has them at that
// moment; the list is made once for the labels and once more, joined together, for say(). The
// overlay hangs on the screen under a fixed name, by which a second request finds it, and both the
// button and the back key take it away through close().
constexpr int kHelpZ = 900;
constexpr float kTextSize = 28;
constexpr float kGap = 22;

// The first entry is the title, which build() draws larger and in its own colour. Neighbouring
// strings with no comma between them form one paragraph, so a comma added or lost changes the
// paragraphs.
const char* const kRules[] = {
    "How to play Ludo",
    "Each player has coins in a yard. The die passes clockwise: Red, Green, Yellow, Blue. On "
    "your turn, roll the die (tap it, or press Space).",
    "The start value (1 unless the setup screen says otherwise) brings a coin out of the yard "
    "onto your start square, and gives you another roll.",
    "Move one coin as many squares as the roll, clockwise round the board and then up your own "
    "home column. When several coins can move, tap the one you want (or press its number).",
    "Landing on an opponent's coin sends it back to its yard, except on a start square, and on "
    "a star square while that rule is on.",
    "Bring every coin home to finish. The match goes on until one player is left; the winners "
    "list shows the places.",
    "Keys: Tab and the arrows move the focus ring, Enter or Space presses, Escape goes back.",
    "House rules, switched on or off on the setup screen:",
};

// What each house rule does, by its index.
const char* const kHouseRules[9] = {
    "A 6 also gives another roll.",
    "A 6 also brings a coin out.",
    "Star squares are safe, as start squares are.",
    "The third equal roll in a row sends one of your coins back to its yard.",
    "The third equal roll in a row that moves the same coin sends that coin back.",
    "The third 6 in a row brings a coin out.",
    "Capturing a coin gives another roll.",
    "Bringing a coin home gives another roll.",
    "A coin may enter its home column only once its player has captured a coin.",
};

// A round "?" badge.
engine::Node* badge(bool pressed) {
  auto* node = engine::Node::create();
  constexpr float r = 34;
  node->setContentSize(engine::Size(2 * r, 2 * r));
  auto* disc = engine::DrawNode::create();
  std::vector<engine::Vec2> points;
  // The node's origin is its lower left corner, so the circle is centred on (r, r) to fill the 68
  // by 68 box: point 0 is at (68, 34) and point 8, a quarter turn on, at (34, 68).
  for (int i = 0; i < 32; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 32;
    points.emplace_back(r + r * std::cos(a), r + r * std::sin(a));
  }
  disc->drawPolygon(
      points,
      pressed ? engine::Color4F(0.55f, 0.35f, 0.05f, 1) : engine::Color4F(0.95f, 0.62f, 0.1f, 1), 3,
      engine::Color4F(1, 1, 1, 0.9f));
  node->addChild(disc);
  // Without the font the badge is still returned, as a plain disc.
  if (auto* mark = engine::Label::createWithTTF("?", "ARLRDBD.TTF", 44)) {
    mark->setPosition(r, r);
    node->addChild(mark);
  }
  return node;
}

}  // namespace

std::vector<std::string> HelpOverlay::paragraphs() {
  std::vector<std::string> out(std::begin(kRules), std::end(kRules));
  GameController* gc = GameController::getInstance();
  // The rules are counted from 0 in the code and from 1 on the screen: index 0 reads "1. A 6 also
  // gives another roll.", then its state.
  for (int i = 0; i < 9; ++i)
    out.push_back(std::to_string(i + 1) + ". " + kHouseRules[i] +
                  (gc->isGameRule(i) ? " (on)" : " (off)"));
  return out;
}

HelpOverlay* HelpOverlay::open(engine::Node* screen) {
  if (!screen) return nullptr;
  // Opening twice gives back the overlay already there, so two never stack up on one screen. This
  // depends on the name set below.
  if (auto* open = dynamic_cast<HelpOverlay*>(screen->getChildByName("helpOverlay"))) return open;
  auto* help = new HelpOverlay();
  help->init();
  help->autorelease();
  help->setName("helpOverlay");
  help->build();
  screen->addChild(help, kHelpZ);
  std::string all;
  for (const std::string& p : paragraphs()) all += (all.empty() ? "" : " ") + p;
  say(all);
  return help;
}

void HelpOverlay::build() {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  const float W = size.width, H = size.height;
  // The backdrop takes every tap, so nothing below is pressed while the help is open.
  engine::MenuItemImage* backdrop =
      addButton(this, "BG_2.jpg", Pressed::kSame, [](engine::Ref*) {});
  backdrop->setPosition(W / 2, H / 2);
  backdrop->setOpacity(235);

  const float textWidth = W - 100;
  std::vector<engine::Label*> labels;
  // Starts with the gap above the first paragraph; each label then adds its height and the gap
  // below it. Labels of 50 and 30 make 22 + 72 + 52 = 146.
  float height = kGap;
  bool first = true;
  for (const std::string& p : paragraphs()) {
    // The width is fixed and the height left at 0, so the wrapped text sets its own height, which
    // is measured below.
    auto* label =
        engine::Label::createWithTTF(p, "ARLRDBD.TTF", first ? 44 : kTextSize,
                                     engine::Size(textWidth, 0), engine::TextHAlignment::LEFT);
    if (!label) continue;
    label->enableWrap(true);
    if (first) label->setTextColor(engine::Color4B{255, 214, 26, 255});
    labels.push_back(label);
    height += label->getContentSize().height + kGap;
    first = false;
  }
  auto* scroll = engine::ScrollView::create();
  scroll->setName("helpText");
  scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  // Of the 260 held back, 170 are below the text for the close button and 90 above it.
  const float viewHeight = H - 260;
  scroll->setContentSize(engine::Size(W, viewHeight));
  // Never lower than the view, so that a short text begins at the top: 600 of text in a view of
  // 1000 has its first line at 978, counted from the bottom.
  scroll->setInnerContainerSize(engine::Size(W, std::max(height, viewHeight)));
  scroll->setPosition(0, 170);
  float y = std::max(height, viewHeight) - kGap;
  for (engine::Label* label : labels) {
    // Anchored at the top edge, so y is where a paragraph begins and can step down by its height
    // and a gap.
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(W / 2, y);
    scroll->getInnerContainer()->addChild(label);
    y -= label->getContentSize().height + kGap;
  }
  addChild(scroll);

  engine::MenuItemImage* closeButton =
      addButton(this, "back.png", Pressed::kDim150, [this](engine::Ref*) {
        GameController::getInstance()->playSFX("click.mp3");
        close();
      });
  closeButton->setName("closeHelp");
  closeButton->setPosition(W / 2, 85);
}

void HelpOverlay::close() {
  say("Help closed.");
  // May drop the last reference to the overlay, so nothing here may use it afterwards.
  removeFromParent();
}

void HelpOverlay::onEnter() {
  engine::Layer::onEnter();
  // The back key closes the help before the screen below hears it.
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
    if (code != engine::KeyCode::BACK) return;
    event->stopPropagation();
    playBackKeyClick();
    // close() can remove the last reference while this handler is still running on the overlay;
    // the extra one keeps it alive until the handler is done.
    retain();
    close();
    release();
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      keys, this);
}

void HelpOverlay::onExit() {
  stopListeningForKeys(this);
  engine::Layer::onExit();
}

// The button hangs below the screen through its menu, which is why the tap handler can hold the
// bare screen pointer. When no item can be made, nothing is added and null is returned.
engine::MenuItem* addHelpButton(engine::Node* screen, engine::Vec2 at) {
  auto* item = engine::MenuItemImage::createWithSprites(
      badge(false), badge(true), nullptr, [screen](engine::Ref*) {
        GameController::getInstance()->playSFX("click.mp3");
        HelpOverlay::open(screen);
      });
  if (!item) return nullptr;
  item->setName("help");
  item->setPosition(at);
  auto* menu = engine::Menu::createWithItem(item);
  // With the menu at the origin, the item's position counts in the screen's own coordinates.
  menu->setPosition(0, 0);
  // Lower than the overlay's kHelpZ, so the open help covers its own button.
  screen->addChild(menu, 50);
  return item;
}

}  // namespace screens
