// WebOnlinePlay: see WebOnlinePlay.h.
#include "host/web/WebOnlinePlay.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/web/BrowserWebSocketTransport.h"
#include "match/RoomLink.h"
#include "online/SessionRoomLink.h"
#include "screens/FriendsScreen.h"

namespace ludo_host {

WebOnlinePlay::WebOnlinePlay(const WebOptions& options, const std::string& pageOrigin)
    : options_(options) {
  const std::string server = roomServerFor(pageOrigin);
  if (server.empty()) {
    engine::log("online: the page has no address of its own (%s); no online play",
                pageOrigin.c_str());
    return;
  }
  ludo::RoomLink::setServerOverride(server);
  transport_ = std::make_unique<engine::web::BrowserWebSocketTransport>();
  ludo::online::SessionRoomLink::makeRoomsOver(*transport_);
}

WebOnlinePlay::~WebOnlinePlay() {
  ludo::RoomLink::setMaker(nullptr);  // the link goes before its transport
  ludo::RoomLink::setServerOverride("");
}

std::function<void()> WebOnlinePlay::menuShortcut() const {
  // The page's options never ask for both a room to join and a new one.
  return FriendsScreen::launchShortcut(options_.create, options_.seats, options_.join);
}

}  // namespace ludo_host
