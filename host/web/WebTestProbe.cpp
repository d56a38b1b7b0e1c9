// WebTestProbe: see WebTestProbe.h. The answer:
//   screen   the game's screen number
//   node     {x, y, w, h} of the first visible node named as asked (x, y its centre), or null;
//            for an edit box also its text and whether it has the keyboard: {..., text, focused}
//   match    null off the match screen, else {turn, human (the turn's seat is a person's),
//            diceEnabled, moving (a roll is resolved or a coin walks), over, dice (rect),
//            movable (the turn's seat's movable coins when it is a person's: {coin, x, y, w, h},
//            lowest coin first),
//            positions (every seat's coin positions), winners (the list is shown),
//            home (rect of its home button, or null)}
#include "host/web/WebTestProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameController.h"
#include "engine/Engine.h"
#include "engine/ui/EditBox.h"
#include "rules/GamePlay.h"

namespace ludo_host {

namespace {

std::string answer;

// The node's box on the canvas as fractions, or "null" without a view.
std::string rectOf(const engine::Node* node) {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  if (!node || !view) return "null";
  const engine::Size s = node->getContentSize();
  const engine::Vec2 corners[] = {node->convertToWorldSpace(engine::Vec2(0, 0)),
                                  node->convertToWorldSpace(engine::Vec2(s.width, s.height)),
                                  node->convertToWorldSpace(engine::Vec2(0, s.height)),
                                  node->convertToWorldSpace(engine::Vec2(s.width, 0))};
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const engine::Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  const engine::Rect vp = view->getViewPortRect();
  const engine::Size frame = view->getFrameSize();
  if (frame.width <= 0 || frame.height <= 0) return "null";
  // Design units (origin bottom left) to frame pixels (origin top left) to fractions.
  const float x0 = (left - vp.origin.x) * view->getScaleX() / frame.width;
  const float x1 = (right - vp.origin.x) * view->getScaleX() / frame.width;
  const float y0 = 1 - (top - vp.origin.y) * view->getScaleY() / frame.height;
  const float y1 = 1 - (bottom - vp.origin.y) * view->getScaleY() / frame.height;
  char buf[128];
  std::snprintf(buf, sizeof buf, "{\"x\":%.5f,\"y\":%.5f,\"w\":%.5f,\"h\":%.5f}", (x0 + x1) / 2,
                (y0 + y1) / 2, x1 - x0, y1 - y0);
  return buf;
}

// Depth first through visible nodes only: what the player can see.
const engine::Node* findVisible(const engine::Node* node, const std::string& name) {
  if (!node || !node->isVisible()) return nullptr;
  if (node->getName() == name) return node;
  for (const engine::Node* child : node->getChildren())
    if (const engine::Node* found = findVisible(child, name)) return found;
  return nullptr;
}

// The button in the subtree whose picture is the file (the winners list's buttons have no name).
const engine::Node* buttonShowing(const engine::Node* node, const engine::Texture2D* texture) {
  if (auto* item = dynamic_cast<const engine::MenuItemImage*>(node)) {
    auto* normal = dynamic_cast<const engine::Sprite*>(item->getNormalImage());
    if (normal && normal->getTexture() == texture) return item;
  }
  for (const engine::Node* child : node->getChildren())
    if (const engine::Node* found = buttonShowing(child, texture)) return found;
  return nullptr;
}

const char* flag(bool b) { return b ? "true" : "false"; }

// A JSON string of UTF-8 text.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The node's answer: its box, and an edit box's text and focus.
std::string nodeOf(const engine::Node* node) {
  std::string out = rectOf(node);
  auto* box = dynamic_cast<const engine::EditBox*>(node);
  if (box && out != "null") {
    out.pop_back();
    out += ",\"text\":" + quoted(box->getText()) + ",\"focused\":" + flag(box->hasFocus()) + "}";
  }
  return out;
}

std::string matchOf(const GamePlay& play) {
  const ludo::MatchState& m = play.state();
  const int coins = std::clamp(GameController::getInstance()->getCoinOptionsNo(), 1, 4);
  const int turn = m.curTurnPlayer;
  const bool human = play.isPlayerHuman(turn);
  std::string movable = "[", positions = "[";
  for (int s = 0; s < 4; ++s) {
    positions += s ? ",[" : "[";
    for (int c = 0; c < coins; ++c) {
      positions += (c ? "," : "") + std::to_string(m.coinPosition[s][c]);
      if (s == turn && human && m.coinMovable[s][c]) {
        std::string rect = rectOf(play.getPlayerCoin(s, c));
        if (rect != "null") rect.insert(1, "\"coin\":" + std::to_string(c) + ",");
        movable += (movable.size() > 1 ? "," : "") + rect;
      }
    }
    positions += "]";
  }
  movable += "]";
  positions += "]";
  const engine::Layer* winners = play.getWinnerLayer();
  const engine::Node* home = nullptr;
  if (winners) {
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage("home.png");
    if (texture) home = buttonShowing(winners, texture);
  }
  std::string out =
      "{\"turn\":" + std::to_string(turn) + ",\"human\":" + flag(human) +
      ",\"diceEnabled\":" + flag(play.isDiceEnabled()) +
      ",\"moving\":" + flag(play.isCoinAnyMoving()) + ",\"over\":" + flag(play.isMatchOver()) +
      ",\"dice\":" + rectOf(play.getDiceButton()) + ",\"movable\":" + movable +
      ",\"positions\":" + positions + ",\"winners\":" + flag(winners && winners->isVisible()) +
      ",\"home\":" + (home ? rectOf(home) : std::string("null")) + "}";
  return out;
}

}  // namespace

void installWebTestProbe() {
  // clang-format off
  EM_ASM({
    Module.ludoTestProbe = function(name) {
      var n = lengthBytesUTF8(name || "") + 1;
      var p = _malloc(n);
      stringToUTF8(name || "", p, n);
      var text = UTF8ToString(_ludo_test_probe(p));
      _free(p);
      return JSON.parse(text);
    };
  });
  // clang-format on
}

}  // namespace ludo_host

extern "C" EMSCRIPTEN_KEEPALIVE const char* ludo_test_probe(const char* nodeName) {
  using ludo_host::answer;
  GameController* controller = GameController::getInstance();
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  answer = "{\"screen\":" + std::to_string(controller ? controller->getCurGameScreen() : -1);
  const std::string name = nodeName ? nodeName : "";
  const engine::Node* node = name.empty() ? nullptr : ludo_host::findVisible(scene, name);
  answer += ",\"node\":" + (node ? ludo_host::nodeOf(node) : std::string("null"));
  const GamePlay* play = nullptr;
  if (scene && !scene->getChildren().empty())
    play = dynamic_cast<const GamePlay*>(scene->getChildren().front());
  answer += ",\"match\":" + (play ? ludo_host::matchOf(*play) : std::string("null")) + "}";
  return answer.c_str();
}
