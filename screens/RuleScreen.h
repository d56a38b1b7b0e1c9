// RuleScreen: the game setup screen (screen 4) and its rules panel. A scrolling panel holds the
// four seat pickers, the two board thumbnails, the speed slider, the start-value and coin-count
// rows, the nine rule rows and the computer-level row; back and play sit below it. Every pick is
// stored and set on GameController at once (the store first); there is no apply or cancel. On every
// visit the screen first reloads the stored configuration, so it never shows the online match's
// fixed one.
//
// The rules panel keeps three rules consistent: rules 1 and 5 follow rule 0, and rules 0, 1 and
// 5 are off while the start value is 6 (RuleScreenRules.cpp).
//
// Depends on the engine core and widgets (ScrollView, Slider), GameController and Extras (ads).
// Usage: `director->replaceScene(RuleScreen::createScene());`
#pragma once

#include <string>

#include "engine/Engine.h"

namespace engine {
class ScrollView;
class Slider;
}  // namespace engine

class RuleScreen : public engine::Layer {
 public:
  // A scene holding one new RuleScreen layer; null when the layer cannot be built.
  static engine::Scene* createScene();
  // A built setup screen, or null when the build step fails.
  static RuleScreen* create();

  ~RuleScreen() override;
  void onEnter() override;
  void onExit() override;
  bool init() override;
  // The back key clicks (whatever the sound switch says) and goes back to the main menu.
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;

  // The repeating timer's step: hide ad kind 1.
  void HideAd();

  // Button actions; the sender's tag names the option.
  void changePlayerMode(engine::Ref* sender);
  void changeBoardSelection(engine::Ref* sender);
  void changeStartCoinSelection(engine::Ref* sender);
  void changeCoinOptionsSelection(engine::Ref* sender);
  // The computer seats' level: the tag is 0 easy, 1 normal, 2 hard (stored as "cpuLevel").
  void changeCpuLevelSelection(engine::Ref* sender);
  void changeGameRuleSelection(engine::Ref* sender);
  void exitClicked(engine::Ref* sender);
  // Starts the match when a human is seated and at least two seats play.
  void playClicked(engine::Ref* sender);

  // The speed slider's percent for a speed, and the speed a released percent stores.
  static int speedToPercent(float speed);
  static float percentToSpeed(int percent);

  // ---- read access for tests ----
  engine::ScrollView* getScrollView() const { return scrollView; }
  engine::Slider* getSpeedSlider() const { return speedSlider; }
  engine::MenuItemImage* getPlayerModeItem(int seat) const { return playerModeItems[seat]; }
  engine::MenuItemImage* getBoardItem(int board) const { return boardItems[board]; }
  engine::MenuItemImage* getStartCoinItem(int value) const { return startCoinItems[value - 1]; }
  engine::MenuItemImage* getCoinOptionItem(int k) const { return coinOptionItems[k]; }
  engine::MenuItemImage* getCpuLevelItem(int k) const { return cpuLevelItems[k]; }
  engine::MenuItemImage* getRuleItem(int index) const { return ruleItems[index]; }
  engine::Label* getRuleLabel(int index) const { return ruleLabels[index]; }
  engine::MenuItemImage* getBackItem() const { return backItem; }
  engine::MenuItemImage* getPlayItem() const { return playItem; }

  // The rows from the seats down to the coin count, the nine rule rows, the computer level.
  static constexpr float kContentHeight = 1630;

 protected:
  RuleScreen() = default;

 private:
  void reloadConfiguration();
  void reloadPlayerModes();
  void buildScrollView();
  void buildPickers();
  void buildNumberBoxes();
  void buildSpeedSlider();
  // The computer level row (Easy, Normal, Hard), below the rules.
  void buildLevelRow();
  void speedTouched(engine::Ref* slider, int type);
  void buildButtons();
  // Gives a number box (start value or coin count) its hidden highlight (tag 1) and its
  // number (tag 2).
  static void decorateNumberBox(engine::MenuItemImage* box, int number);
  // The same for a level box, with its word.
  static void decorateLevelBox(engine::MenuItemImage* box, const char* word);
  static void showBoxSelected(engine::MenuItemImage* box, bool selected);

  // ---- the rules panel (RuleScreenRules.cpp) ----
  void reloadGameRules();
  void buildRuleRows();
  // Rows 1 and 5 follow rule 0 as it was stored.
  void applyRuleZeroDisplay();
  // Start value 6 on entry: rules 0, 5 and 1 off in memory (the store holds off already).
  void applyStartSixOnEntry();
  // After a start value was picked: re-words rows 3 and 4 and applies the interlock.
  void applyStartCoinToRules(int startValue);
  void composeRuleTexts();
  // How wide a row's text may be, from the left of its label to just before its switch.
  float ruleTextRoom(int index) const;
  // Brings a row's text down from its size until it ends before the row's switch.
  void fitRuleLabel(int index);
  // Stores then sets rule index on, and shows its picture.
  void writeRule(int index, bool on);
  void showRule(int index, bool on);
  void enableRow(int index, bool enabled);

  engine::Size winSize;
  engine::Sprite* background = nullptr;
  engine::MenuItemImage* boardItems[2] = {};
  engine::MenuItemImage* coinOptionItems[3] = {};
  engine::MenuItemImage* cpuLevelItems[3] = {};
  engine::MenuItemImage* startCoinItems[6] = {};
  std::string ruleTexts[9];
  engine::MenuItemImage* playerModeItems[4] = {};
  engine::MenuItemImage* ruleItems[9] = {};
  engine::Label* ruleLabels[9] = {};
  engine::MenuItemImage* backItem = nullptr;
  engine::MenuItemImage* playItem = nullptr;
  engine::ScrollView* scrollView = nullptr;
  engine::Slider* speedSlider = nullptr;
};
