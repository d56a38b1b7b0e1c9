// Spoken: see Spoken.h.
#include "screens/Spoken.h"

#include <map>

#include "app/GameController.h"
#include "engine/Engine.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Slider.h"
#include "rules/GamePlay.h"
#include "rules/core/Announcer.h"
#include "screens/FriendsScreen.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "screens/SplashScreen.h"

namespace screens {

namespace {

// Turns a scene or a focused element into one plain sentence. screenSentence looks for a known
// screen class among a scene's children, while focusSentence branches on the target's kind and
// hands buttons to buttonSentence. That tries fixed words first, then names ending in a digit,
// then the answers of the continue question, and last splits the name into words. Settings are
// read from GameController on each call, so a sentence tells the state at that moment.
template <class T>
T* ancestor(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent())
    if (auto* found = dynamic_cast<T*>(n)) return found;
  return nullptr;
}

// Buttons called by their element names, on every screen that has them.
const std::map<std::string, std::string>& buttonWords() {
  static const std::map<std::string, std::string> words = {
      {"play", "Play"},
      {"multiplayer", "Multiplayer"},
      {"more", "More games"},
      {"rate", "Rate the game"},
      {"share", "Share"},
      {"previous", "Previous avatar"},
      {"next", "Next avatar"},
      {"ok", "OK"},
      {"back", "Back"},
      {"die", "Die, roll it"},
      {"replay", "Play again"},
      {"home", "Home"},
      {"stay", "Stay in the match"},
      {"leave", "Leave the match"},
      {"guest", "Play as guest"},
      {"facebook", "Play with Facebook"},
      {"help", "Help, how to play"},
      {"closeHelp", "Close the help"},
      {"friends", "Play with friends"},
      {"create", "Create a room"},
      {"join", "Join the room of the code typed"},
      {"quick", "Quick match"},
      {"copy", "Copy the room's code"},
      {"start", "Start the match"},
  };
  return words;
}

// An element name as words: "playWithFriends" -> "Play with friends"; "Button" when unnamed.
std::string spokenName(const std::string& name) {
  if (name.empty()) return "Button";
  std::string out;
  for (char c : name) {
    // The tests cover ASCII letters only; other bytes pass unchanged. "game_overNow" becomes "game
    // over now", and the last step makes it "Game over now".
    if (c >= 'A' && c <= 'Z') {
      out += ' ';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c == '-' || c == '_' ? ' ' : c;
    }
  }
  if (out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string chosen(bool on) { return on ? ", chosen" : ""; }

std::string buttonSentence(engine::Node* node, const std::string& name) {
  GameController* gc = GameController::getInstance();
  const auto& words = buttonWords();
  // Whole names are matched here, so "start" is the match button while "start3" goes on to the
  // numbered names below.
  const auto it = words.find(name);
  if (it != words.end()) return it->second + ", button";
  if (name == "sound")
    return std::string("Sound ") + (gc->isSFXEnabled() ? "on" : "off") + ", button";
  // Accepts the prefix plus exactly one digit: "seat3" gives 3, "seat12" fails on its length. n is
  // written before the digit test, so it means something only after a true result.
  const auto numbered = [&name](const char* prefix, int* n) {
    const std::string p(prefix);
    if (name.size() != p.size() + 1 || name.compare(0, p.size(), p) != 0) return false;
    *n = name.back() - '0';
    return *n >= 0 && *n <= 9;
  };
  int n = 0;
  // Names count from 0 and speech from 1: "seat0" is "Seat 1". The limit of 4 sends "seat7" on to
  // the plain name at the end.
  if (numbered("seat", &n) && n < 4) {
    static const char* const modes[3] = {"human", "computer", "none"};
    const int mode = gc->getPlayerMode(n);
    return "Seat " + std::to_string(n + 1) + ", " + ludo::Announcer::seatColour(n) + ": " +
           (mode >= 0 && mode < 3 ? modes[mode] : "none") + ", button";
  }
  if (numbered("board", &n))
    return "Board " + std::to_string(n + 1) + chosen(gc->getBoardNo() == n) + ", button";
  if (numbered("start", &n))
    return "Start value " + std::to_string(n) + chosen(gc->getStartCoinNo() == n) + ", button";
  // The digit is an offset from two coins: "coins0" says "2 coins each" and is chosen when the
  // stored option is 2.
  if (numbered("coins", &n))
    return std::to_string(n + 2) + " coins each" + chosen(gc->getCoinOptionsNo() == n + 2) +
           ", button";
  // The limit keeps the index inside the three level words.
  if (numbered("level", &n) && n < 3) {
    static const char* const levels[3] = {"Easy", "Normal", "Hard"};
    return std::string("Computer level ") + levels[n] + chosen(gc->getCpuLevel() == n) + ", button";
  }
  if (numbered("rule", &n)) {
    // The rule's text comes from the label on the screen, so speech and display agree. Without
    // that screen or label, "rule2" is read as "Rule 3".
    RuleScreen* screen = ancestor<RuleScreen>(node);
    const engine::Label* label = screen ? screen->getRuleLabel(n) : nullptr;
    return (label ? label->getString() : "Rule " + std::to_string(n + 1)) + ": " +
           (gc->isGameRule(n) ? "on" : "off") + ", switch";
  }
  // These two answers are known by the node they sit under and by their tag, not by their own
  // names. Names matched above win over this.
  for (engine::Node* n = node; n; n = n->getParent())
    if (n->getName() == "continueQuestion")
      return node->getTag() == 1 ? "Continue the saved match, button" : "Start afresh, button";
  return spokenName(name) + ", button";
}

}  // namespace

std::string screenSentence(engine::Scene* scene) {
  if (!scene) return "";
  // Only direct children are tested, and the first one of a known class decides.
  for (engine::Node* child : scene->getChildren()) {
    if (dynamic_cast<SplashScreen*>(child)) return "Ludo.";
    if (dynamic_cast<MainScreen*>(child)) return "Main menu.";
    if (dynamic_cast<SelectionScreen*>(child))
      return "Guest profile: type your name and choose an avatar.";
    if (dynamic_cast<RuleScreen*>(child)) return "Game setup.";
    if (dynamic_cast<GamePlay*>(child)) return "Match.";
    if (dynamic_cast<FriendsScreen*>(child))
      return "Play with friends: create a room, join one by its code, or take a quick match.";
  }
  return "";
}

std::string focusSentence(const engine::FocusTarget& target) {
  using Kind = engine::FocusTarget::Kind;
  switch (target.kind) {
    case Kind::TextBox: {
      // A null node or one of another class leaves box null, which reads as an empty "Name" field.
      const auto* box = dynamic_cast<engine::EditBox*>(target.node);
      const std::string text = box ? box->getText() : "";
      const std::string what = box && box->getName() == "code" ? "Room code" : "Name";
      return what + ", text field, " + (text.empty() ? std::string("empty") : text);
    }
    case Kind::Slider: {
      const auto* slider = dynamic_cast<engine::Slider*>(target.node);
      return "Speed " + std::to_string(slider ? slider->getPercent() : 0) + " percent, slider";
    }
    case Kind::Custom:
      // The label is spoken as it stands, so it must already be a full sentence.
      return target.label;
    case Kind::Button:
      break;
  }
  return buttonSentence(target.node, target.label);
}

}  // namespace screens
