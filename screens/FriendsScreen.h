// FriendsScreen: online play with friends, reached from the main menu's "Play with friends".
// First three ways in: create a room (the setup screen's rules, coins and start value), join one
// by typing its code in an edit box like the guest profile's, or take a quick match. In a room
// before its match starts it shows the room's code large with a Copy button (the host's
// clipboard), the players as they arrive, and, for the room's creator, Start once at least two
// seats are filled. When the match starts the screen hands the room to the match screen. A
// refusal or a server that cannot be reached is said in one message and the screen goes back
// to the three ways in. Back leaves the room and returns to the main menu.
//
// The room itself is the game's RoomLink (made by the host's maker); without one the screen says
// that this build has no online play.
//
// Depends on the engine core and widgets (EditBox, Label), GameController (name, avatar, setup),
// RoomLink and RoomDriver. Usage: `director->replaceScene(FriendsScreen::createScene());`
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace engine {
class EditBox;
}

class FriendsScreen : public engine::Layer {
 public:
  static engine::Scene* createScene();
  static FriendsScreen* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;
  void update(float dt) override;

  void createClicked(engine::Ref* sender);
  void joinClicked(engine::Ref* sender);
  void quickClicked(engine::Ref* sender);
  void startClicked(engine::Ref* sender);
  void copyClicked(engine::Ref* sender);
  void backClicked(engine::Ref* sender);

  engine::EditBox* getCodeBox() const { return codeBox; }
  // Which part is shown: the three ways in, the wait for the server, or the room.
  enum class View { Choose, Asking, Room };
  View view() const { return shown; }

  // Straight into a room from the command line or a stored seat: the screen opens waiting for
  // the room, as if the player had tapped the way in.
  struct Straight {
    enum class How { Join, Create, Rejoin };
    How how = How::Join;
    std::string code;
    std::string token;
    int seats = 4;
  };
  static void goStraight(const Straight& request);
  // What a host was asked at launch (its command line, the page's address): a new room of
  // `seats`, the room `joinCode`, or else the seat a player kept from an earlier run, if there
  // is one. The call it returns goes there from the main menu; none when rooms are not played.
  static std::function<void()> launchShortcut(bool create, int seats, const std::string& joinCode);

  // A room code as the room hands it out: six of these characters (no look-alikes).
  static bool isRoomCode(const std::string& code);
  // The words a player reads for the room's or the network's reason.
  static std::string failureText(const std::string& reason);

 protected:
  FriendsScreen() = default;

 private:
  void buildLayout();
  void show(View view);
  // Who plays here, as the guest profile stored them; false (after a message) when the name
  // may not be sent.
  bool playerReady();
  void showRoom();

  engine::Size winSize;
  View shown = View::Choose;
  engine::Node* chooseView = nullptr;
  engine::Node* roomView = nullptr;
  engine::Label* status = nullptr;
  engine::EditBox* codeBox = nullptr;
  engine::Label* codeLabel = nullptr;
  std::array<engine::Label*, 4> seatLabels{};
  engine::MenuItemImage* startItem = nullptr;
  bool leaving = false;
  bool rejoining = false;   // taking back a stored seat
  bool quickMatch = false;  // a public room: no code to send, the room starts by itself
};
