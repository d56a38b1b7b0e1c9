// RuleScreen's rules panel: the nine rule rows (bar, text, switch), their loading and the
// interlocks. Rules 1 and 5 follow rule 0; rules 0, 1 and 5 are off and their rows disabled
// while the start value is 6. Rows 3 and 4 name the start value in their text.
//
// A rule is always written to the store first and then set on GameController, except when the
// screen opens on start value 6: the store holds those rules off already, so only memory is set.
//
// A row's text is drawn at size 30 from the left of its 40-high box. A text too long to end
// before the row's switch is drawn a size smaller, as often as it takes, so that it never runs
// under the switch; the box, its place and its alignment stay as they are.
#include <cstdio>
#include <string>

#include "app/GameController.h"
#include "engine/ui/ScrollView.h"
#include "screens/RuleScreen.h"
#include "screens/ScreenLayout.h"

namespace {

const char* const kRuleTexts[9] = {
    "6 Coin gives also another turn",
    "6 Also brings a coin out",
    "Show saf cells (hearts)",
    "3 consecutive roll of %d kills one own coin",
    "Forfeit a turn on 3 consecutive roll of %d",
    "3 consecutive roll of 6 bring a coin out",
    "Gain another turn on killing a coin",
    "Gain another turn on reaching home",
    "Must Kill an opponent's coin to enter home",
};

constexpr uint8_t kDimmed = 150;
constexpr float kRuleFontSize = 30;
// The smallest size a long text is brought down to, and the gap it keeps to the switch.
constexpr float kSmallestRuleFontSize = 20;
constexpr float kGapBeforeSwitch = 10;

std::string ruleKey(int index) { return "gameRule" + std::to_string(index + 1); }

std::string rulePicture(bool on) { return on ? "right_btn.png" : "wrong_btn.png"; }

std::string withStartValue(const char* text, int value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, text, value);
  return buf;
}

// How wide the text is on one line at a font size.
float lineWidth(const std::string& text, float size) {
  engine::Label* line = engine::Label::createWithTTF(text, "ARLRDBD.TTF", size);
  return line->getContentSize().width;
}

}  // namespace

float RuleScreen::ruleTextRoom(int index) const {
  const float left = winSize.width / 2 - static_cast<float>(winSize.width / 1.05) / 2;
  const engine::MenuItemImage* item = ruleItems[index];
  const float switchLeft =
      item->getPositionX() - item->getContentSize().width * item->getScaleX() / 2;
  return switchLeft - kGapBeforeSwitch - left;
}

void RuleScreen::fitRuleLabel(int index) {
  engine::Label* label = ruleLabels[index];
  const float room = ruleTextRoom(index);
  float size = kRuleFontSize;
  while (size > kSmallestRuleFontSize && lineWidth(label->getString(), size) > room) size -= 1;
  label->setFontSize(size);
}

void RuleScreen::reloadGameRules() {
  GameController* gc = GameController::getInstance();
  for (int i = 0; i < 9; ++i) {
    gc->setGameRule(i, gc->getBoolForKey(ruleKey(i), GameController::defaultGameRule(i)));
  }
}

void RuleScreen::composeRuleTexts() {
  const int start = GameController::getInstance()->getStartCoinNo();
  for (int i = 0; i < 9; ++i) {
    ruleTexts[i] = (i == 3 || i == 4) ? withStartValue(kRuleTexts[i], start) : kRuleTexts[i];
  }
}

void RuleScreen::buildRuleRows() {
  composeRuleTexts();
  GameController* gc = GameController::getInstance();
  engine::Node* content = scrollView->getInnerContainer();
  const float W = winSize.width;
  for (int i = 0; i < 9; ++i) {
    // From 670 below the top of the content, 100 apart, down to 160; the level row comes last.
    const float y = kContentHeight - 670.0f - 100.0f * i;

    engine::Sprite* bar = screens::pictureOrEmpty("rulebar_" + std::to_string(i % 2) + ".png");
    bar->setPosition(W / 2, y);
    content->addChild(bar);

    engine::Label* label = engine::Label::createWithTTF(
        ruleTexts[i], "ARLRDBD.TTF", kRuleFontSize, engine::Size(static_cast<float>(W / 1.05), 40),
        engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    label->setPosition(W / 2, y);
    content->addChild(label);
    ruleLabels[i] = label;

    engine::MenuItemImage* item =
        screens::addButton(content, rulePicture(gc->isGameRule(i)), screens::Pressed::kSame,
                           [this](engine::Ref* sender) { changeGameRuleSelection(sender); });
    engine::Sprite* disabled = screens::pictureOrEmpty("wrong_btn.png");
    disabled->setOpacity(kDimmed);
    item->setDisabledImage(disabled);
    item->setPosition(W - 65, y);
    item->setTag(i);
    item->setName("rule" + std::to_string(i));
    ruleItems[i] = item;
    fitRuleLabel(i);
  }
}

void RuleScreen::showRule(int index, bool on) {
  screens::setButtonPictures(ruleItems[index], rulePicture(on), screens::Pressed::kSame);
}

void RuleScreen::enableRow(int index, bool enabled) {
  ruleItems[index]->setEnabled(enabled);
  ruleLabels[index]->setOpacity(enabled ? 255 : kDimmed);
}

void RuleScreen::writeRule(int index, bool on) {
  GameController* gc = GameController::getInstance();
  gc->setBoolForKey(ruleKey(index), on);
  gc->setGameRule(index, on);
  showRule(index, on);
}

void RuleScreen::applyRuleZeroDisplay() {
  GameController* gc = GameController::getInstance();
  const bool ruleZero = gc->isGameRule(0);
  for (int row : {1, 5}) {
    if (!ruleZero) showRule(row, false);
    enableRow(row, ruleZero);
  }
}

void RuleScreen::applyStartSixOnEntry() {
  GameController* gc = GameController::getInstance();
  for (int row : {0, 5, 1}) {
    gc->setGameRule(row, false);
    showRule(row, false);
    enableRow(row, false);
  }
}

void RuleScreen::changeGameRuleSelection(engine::Ref* sender) {
  GameController* gc = GameController::getInstance();
  gc->playSFX("click.mp3");
  auto* node = dynamic_cast<engine::Node*>(sender);
  const int index = node != nullptr ? node->getTag() : -1;
  if (index < 0 || index > 8) return;
  if (index != 0) {
    writeRule(index, !gc->isGameRule(index));
    return;
  }
  if (gc->isGameRule(0)) {
    // Rule 0 off takes rules 5 and 1 with it.
    writeRule(0, false);
    writeRule(5, false);
    enableRow(5, false);
    writeRule(1, false);
    enableRow(1, false);
  } else {
    // Rule 0 on brings rule 5 back; rule 1 is only offered again.
    writeRule(0, true);
    writeRule(5, true);
    enableRow(5, true);
    enableRow(1, true);
  }
}

void RuleScreen::applyStartCoinToRules(int startValue) {
  composeRuleTexts();
  for (int row : {3, 4}) {
    ruleLabels[row]->setString(ruleTexts[row]);
    fitRuleLabel(row);
  }
  const bool six = startValue == 6;
  // Start value 6 switches rules 0, 5 and 1 off; any other value (even the same one again)
  // turns 0 and 5 on and offers rule 1 again with its own value.
  writeRule(0, !six);
  enableRow(0, !six);
  writeRule(5, !six);
  enableRow(5, !six);
  if (six) writeRule(1, false);
  enableRow(1, !six);
}
