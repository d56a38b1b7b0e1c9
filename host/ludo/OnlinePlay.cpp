// OnlinePlay: see OnlinePlay.h.
#include "host/ludo/OnlinePlay.h"

#include <string>

#include "host/ludo/RecordedRoom.h"
#include "match/RoomLink.h"
#include "screens/FriendsScreen.h"

#ifdef LUDO_WITH_WEBSOCKET
#include "engine/core/Log.h"
#include "engine/websocket/LwsWebSocketTransport.h"
#include "online/SessionRoomLink.h"
#endif

namespace ludo_host {

OnlinePlay::OnlinePlay(const HostOptions& options) : options_(options) {
  ludo::RoomLink::setServerOverride(options.server);
  if (options.recordedRoom) {
    // Pictures and tests: a recording stands in for every room, and nothing reaches a network.
    ludo::RoomLink::setMaker([](const std::string&) { return makeRecordedRoom(); });
    return;
  }
  // Random input and the figures' tour play no room: they would open rooms on whatever server
  // listens at the default address.
  if (options.monkey > 0 || !options.figures.empty()) return;
#ifdef LUDO_WITH_WEBSOCKET
  auto transport = std::make_unique<engine::LwsWebSocketTransport>();
  if (!transport->isRunning()) {
    engine::log("online: the network library did not start; no online play");
    return;
  }
  transport_ = std::move(transport);
  engine::WebSocketTransport* t = transport_.get();
  ludo::RoomLink::setMaker([t](const std::string& url) -> std::unique_ptr<ludo::RoomLink> {
    return std::make_unique<ludo::online::SessionRoomLink>(*t, url);
  });
#endif
}

OnlinePlay::~OnlinePlay() {
  ludo::RoomLink::setMaker(nullptr);  // the link goes before its transport
  ludo::RoomLink::setServerOverride("");
}

std::function<void()> OnlinePlay::menuShortcut() const {
  if (!ludo::RoomLink::available()) return nullptr;
  FriendsScreen::Straight request;
  if (options_.create) {
    request.how = FriendsScreen::Straight::How::Create;
    request.seats = options_.seats;
  } else if (!options_.joinCode.empty()) {
    request.how = FriendsScreen::Straight::How::Join;
    request.code = options_.joinCode;
  } else if (options_.match) {
    return nullptr;  // a local match was asked for
  } else {
    // A restarted program takes back the seat it had (read once the store is loaded).
    return [] {
      FriendsScreen::Straight back;
      back.how = FriendsScreen::Straight::How::Rejoin;
      if (ludo::RoomLink::storedSeat(&back.code, &back.token)) FriendsScreen::goStraight(back);
    };
  }
  return [request] { FriendsScreen::goStraight(request); };
}

}  // namespace ludo_host
