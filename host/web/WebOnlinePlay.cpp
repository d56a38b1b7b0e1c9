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
  engine::WebSocketTransport* t = transport_.get();
  ludo::RoomLink::setMaker([t](const std::string& url) -> std::unique_ptr<ludo::RoomLink> {
    return std::make_unique<ludo::online::SessionRoomLink>(*t, url);
  });
}

WebOnlinePlay::~WebOnlinePlay() {
  ludo::RoomLink::setMaker(nullptr);  // the link goes before its transport
  ludo::RoomLink::setServerOverride("");
}

std::function<void()> WebOnlinePlay::menuShortcut() const {
  if (!ludo::RoomLink::available()) return nullptr;
  FriendsScreen::Straight request;
  if (!options_.join.empty()) {
    request.how = FriendsScreen::Straight::How::Join;
    request.code = options_.join;
  } else if (options_.create) {
    request.how = FriendsScreen::Straight::How::Create;
    request.seats = options_.seats;
  } else {
    // A reloaded page takes back the seat it had (read once the store is loaded).
    return [] {
      FriendsScreen::Straight back;
      back.how = FriendsScreen::Straight::How::Rejoin;
      if (ludo::RoomLink::storedSeat(&back.code, &back.token)) FriendsScreen::goStraight(back);
    };
  }
  return [request] { FriendsScreen::goStraight(request); };
}

}  // namespace ludo_host
