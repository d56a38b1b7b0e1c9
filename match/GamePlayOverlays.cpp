// GamePlay overlays: the four full-screen layers above the board (play-mode choice, match
// search, exit question, winners list) and the winners list's sparkles.
//
// Depends on the engine core and widgets, GameController (sound switch, random numbers) and the
// rule core (countPlayingSeats).
// Usage: `createLayerOf(5);` when the match ends.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "app/GameController.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/FitText.h"
#include "engine/ui/ParticleSystem.h"
#include "rules/GamePlay.h"

namespace {

std::string formatInt(const char* fmt, int value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}

// A picture button in a menu of its own at the origin, added to parent.
engine::MenuItemImage* addButton(engine::Node* parent, const std::string& file, engine::Vec2 at,
                                 const std::function<void(engine::Ref*)>& action, int menuZ = 0) {
  auto* item = engine::MenuItemImage::create(file, file, action);
  if (!item) return nullptr;
  item->setPosition(at);
  auto* menu = engine::Menu::createWithItem(item);
  menu->setPosition(0, 0);
  parent->addChild(menu, menuZ);
  return item;
}

// Names the buttons for the keyboard's announcements.
void nameButtons(std::initializer_list<std::pair<engine::Node*, const char*>> buttons) {
  for (const auto& b : buttons)
    if (b.first) b.first->setName(b.second);
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& file, engine::Vec2 at,
                           int z = 0) {
  auto* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

}  // namespace

void GamePlay::createLayerOf(int kind) {
  const float W = winSize.width, H = winSize.height;
  const engine::Vec2 centre(W / 2, H / 2);
  auto back = [this](engine::Ref* sender) { backCall(sender); };

  switch (kind) {
    case 0: {
      playModeLayer = nullptr;
      playModeLayer = engine::Layer::create();
      addChild(playModeLayer, 3);
      playModeLayer->setVisible(multiplayer);
      addButton(playModeLayer, "BG_2.jpg", centre, back);
      if (auto* title = addPicture(playModeLayer, "main-text.png", {W / 2, H / 1.2f}))
        title->setScale(0.75f);
      addPicture(playModeLayer, "play_mode.png", {W / 2, H / 1.45f});
      guestButton = addButton(playModeLayer, "play_as_guest.png", {W / 2, H / 2 - 50},
                              [this](engine::Ref* s) { playWithGestCall(s); });
      facebookButton = addButton(playModeLayer, "facebook.png", {W / 2, H / 2 - 200},
                                 [this](engine::Ref* s) { playWithFBCall(s); });
      nameButtons({{guestButton, "guest"}, {facebookButton, "facebook"}});
      break;
    }
    case 3: {
      searchLayer = nullptr;
      searchLayer = engine::Layer::create();
      addButton(searchLayer, "BG_2.jpg", centre, back);
      if (auto* title = addPicture(searchLayer, "main-text.png", {W / 2, H / 1.2f}))
        title->setScale(0.75f);
      addPicture(searchLayer, "multiplayerText.png", {W / 2, H / 1.45f});
      userSearchBox = addPicture(searchLayer, "searchBox.png", {W / 4, H / 2 - 100});
      opponentSearchBox = addPicture(searchLayer, "searchBox.png", {W / 1.33f, H / 2 - 100});
      addPicture(searchLayer, "vs_logo.png", {W / 2, H / 2 - 100});

      searchReelStepTime = 0.1f;
      searchCellSize = engine::Size(307, 445);
      // The reel window: a rounded mask 20 units smaller than a cell, its corners as tall as
      // the window, holds the reel pictures and shows them only inside it.
      engine::ClippingNode* mask = createRoundedRectMaskNode(
          engine::Size(searchCellSize.width - 20, searchCellSize.height - 20),
          searchCellSize.height - 20, 0, 1000);
      searchReelCount = 10;
      for (int i = 0; mask && i < searchReelCount; ++i) {
        // A local match never shows the reel, so there its faces are not drawn at random:
        // drawing them would move the generator on before the first roll, and a seeded local
        // match would no longer roll the dice the rule core alone rolls with that seed.
        const int face = multiplayer ? GameController::getRandom(1, 6) : 1 + i % 6;
        searchReel[i] = engine::Sprite::create(formatInt("player_ico_%d.png", face));
        if (!searchReel[i]) searchReel[i] = engine::Sprite::create();
        searchReel[i]->setPosition(searchCellSize.width / 2,
                                   searchCellSize.height / 2 - searchCellSize.height * i);
        mask->addChild(searchReel[i]);
      }
      if (mask) {
        mask->setPosition(10, 10);
        if (opponentSearchBox)
          opponentSearchBox->addChild(mask);
        else
          searchLayer->addChild(mask);
      }

      auto* label = engine::Label::createWithTTF("Searching For New Player.", "ARLRDBD.TTF", 50);
      if (label) {
        label->setPosition(W / 2, H / 2 - 380);
        label->setTag(2);
        searchLayer->addChild(label);
      }
      addChild(searchLayer, 2);
      searchLayer->setVisible(multiplayer);
      break;
    }
    case 2: {
      exitLayer = nullptr;
      exitLayer = engine::Layer::create();
      // The question grows out of the middle of the screen, not out of its bottom-left corner:
      // the layer turns about its centre and stands where a plain layer stands.
      exitLayer->setAnchorPoint({0.5f, 0.5f});
      exitLayer->setPosition(exitLayer->getContentSize().width / 2,
                             exitLayer->getContentSize().height / 2);
      addChild(exitLayer, 8);
      exitLayer->setVisible(false);
      exitLayer->setScale(0);
      if (auto* backdrop = addButton(exitLayer, "BG_2.jpg", centre, back))
        backdrop->setOpacity(100);
      auto* popup = addPicture(exitLayer, "exit_popup.png", centre);
      if (popup) {
        const float width = popup->getContentSize().width;
        auto tapped = [this](engine::Ref* s) { exitBtnTapped(s); };
        if (auto* stay = addButton(popup, "wrong_btn.png", {width / 4, 0}, tapped)) {
          stay->setTag(0);
          stay->setName("stay");
        }
        if (auto* leave = addButton(popup, "right_btn.png", {width / 1.3334f, 0}, tapped)) {
          leave->setTag(1);
          leave->setName("leave");
        }
      }
      break;
    }
    case 5: {
      winnerLayer = nullptr;
      auto* layer = engine::Layer::create();
      addButton(layer, "BG_2.jpg", centre, back, -2);
      addPicture(layer, "congro.png", {W / 2, H / 2 + 350});
      engine::Node* board = addPicture(layer, "board.png", centre);
      if (!board) {
        board = engine::Sprite::create();
        board->setPosition(centre);
        layer->addChild(board);
      }
      static const engine::Vec2 rows[4] = {{110, 501}, {110, 364}, {110, 227}, {110, 90}};
      const int count = ludo::countPlayingSeats(match);  // one row per place
      for (int k = 0; k < count; ++k) {
        const int s = match.winnerKingNo[k];
        const engine::Vec2 row = rows[k];
        if (auto* place = engine::Label::createWithTTF(formatInt("%d", k + 1), "ARLRDBD.TTF", 45)) {
          place->setTextColor(engine::Color4B{0, 0, 0, 255});
          place->setPosition(row.x - 70, row.y);
          board->addChild(place);
        }
        const bool known = s >= 0 && s < 4;
        winnerKingSprite[k] = addPicture(board, formatInt("king_%d.png", known ? s : 0), row);
        const std::string name = known ? playerName[s] : std::string();
        engine::log("winnerKingNo[%d] = %d,playerName[winnerKingNo[i]] = %s", k, s, name.c_str());
        winnerNameLabel[k] =
            engine::Label::createWithTTF(name, "ARLRDBD.TTF", 25, engine::Size(190, 33),
                                         engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        if (winnerNameLabel[k]) {
          winnerNameLabel[k]->enableWrap(true);
          // A name too long for the row goes on one line that ends clear of the "WINNER" or
          // "LOSER" tag: from the label's left edge (row.x + 55) to the tag's (row.x + 215).
          constexpr float kNameRoom = 152;
          if (engine::Label* line = engine::Label::createWithTTF(name, "ARLRDBD.TTF", 25);
              line && line->getContentSize().width > kNameRoom)
            engine::fitLabel(winnerNameLabel[k], kNameRoom, 16);
          winnerNameLabel[k]->setTextColor(engine::Color4B{0, 0, 0, 255});
          winnerNameLabel[k]->setPosition(row.x + 150, row.y);
          board->addChild(winnerNameLabel[k]);
        }
        addPicture(board, k < count - 1 ? "winner_text.png" : "loser.png", {row.x + 300, row.y});
      }
      addPicture(board, "win_taj.png", {110, 550});

      replayButton = addButton(layer, "replay.png", {W / 2, H / 2 - 290},
                               [this](engine::Ref* s) { rePlayClicked(s); });
      homeButton = addButton(layer, "home.png", {W / 2 - 210, H / 2 - 380},
                             [this](engine::Ref* s) { homeClicked(s); });
      rateButton = addButton(layer, "rate_star.png", {W / 2 - 70, H / 2 - 380},
                             [this](engine::Ref* s) { rateClicked(s); });
      shareButton = addButton(layer, "share.png", {W / 2 + 70, H / 2 - 380},
                              [this](engine::Ref* s) { shareClicked(s); });
      winnerSoundButton = addButton(
          layer, formatInt("sound_%d.png", GameController::getInstance()->isSFXEnabled() ? 1 : 0),
          {W / 2 + 210, H / 2 - 380}, [this](engine::Ref* s) { soundTapped(s); });

      nameButtons({{replayButton, "replay"},
                   {homeButton, "home"},
                   {rateButton, "rate"},
                   {shareButton, "share"},
                   {winnerSoundButton, "sound"}});
      winnerLayer = layer;
      addChild(winnerLayer, 3);
      schedule([this](float dt) { addParticle(dt); }, 0.5f, engine::kRepeatForever, 1.0f,
               "addParticle");
      break;
    }
    default:
      break;
  }
}

void GamePlay::addParticle(float) {
  if (!winnerLayer) return;
  const int n = GameController::getRandom(1, 4);
  const float r1 = static_cast<float>(lrand48()) / 2147483648.0f;
  const float r2 = static_cast<float>(lrand48()) / 2147483648.0f;
  auto* sparkle = engine::ParticleSystem::create(formatInt("sparkel%d.plist", n));
  if (!sparkle) return;
  sparkle->setPosition(10 + 748 * r1, 512 + 512 * r2);
  winnerLayer->addChild(sparkle, -1);
  sparkle->resetSystem();
  sparkle->runAction(engine::Sequence::create(
      {engine::DelayTime::create(2.5f), engine::RemoveSelf::create(true)}));
}
