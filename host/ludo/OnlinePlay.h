// OnlinePlay: the desktop program's online play. Where libwebsockets is built in, it makes the
// WebSocket transport (its own service thread), installs the game's RoomLink maker over it and
// the server named by --server, and names what the program does once the main menu is up: go
// straight into the room of --join CODE or a new one of --create, else back into the match a
// stored seat token names (a restarted program). Without libwebsockets, and in random-input and
// figures runs, the game says it has no online play. With --recorded-room every room is the
// stand-in of RecordedRoom.h instead, and no transport is made.
// Depends on engine/websocket, online/SessionRoomLink, screens/FriendsScreen. Usage:
//   OnlinePlay online(options); frameStep.setMenuShortcut(online.menuShortcut());
#pragma once

#include <functional>
#include <memory>

#include "host/ludo/HostOptions.h"

namespace engine {
class WebSocketTransport;
}

namespace ludo_host {

class OnlinePlay {
 public:
  explicit OnlinePlay(const HostOptions& options);
  ~OnlinePlay();
  OnlinePlay(const OnlinePlay&) = delete;
  OnlinePlay& operator=(const OnlinePlay&) = delete;

  // What to do when the main menu first comes up; null: nothing.
  std::function<void()> menuShortcut() const;

 private:
  HostOptions options_;
  std::unique_ptr<engine::WebSocketTransport> transport_;
};

}  // namespace ludo_host
