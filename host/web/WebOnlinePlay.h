// WebOnlinePlay: the page's online play. It makes the page's WebSocket transport, installs the
// game's RoomLink maker over it with the page's own address as the room server's (the page's
// server passes rooms on, see scripts/web), and names what the page does once the main menu is
// up: go straight into the room of ?join=CODE or a new one of ?create, else back into the match
// a stored seat token names (a reloaded page).
// Depends on engine/web BrowserWebSocketTransport, online/SessionRoomLink, screens/FriendsScreen.
// Usage:
//   WebOnlinePlay online(options, pageOrigin); step.setMenuShortcut(online.menuShortcut());
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/web/WebOptions.h"

namespace engine {
class WebSocketTransport;
}

namespace ludo_host {

class WebOnlinePlay {
 public:
  WebOnlinePlay(const WebOptions& options, const std::string& pageOrigin);
  ~WebOnlinePlay();
  WebOnlinePlay(const WebOnlinePlay&) = delete;
  WebOnlinePlay& operator=(const WebOnlinePlay&) = delete;

  // What to do when the main menu first comes up; null: nothing.
  std::function<void()> menuShortcut() const;

 private:
  WebOptions options_;
  std::unique_ptr<engine::WebSocketTransport> transport_;
};

}  // namespace ludo_host
