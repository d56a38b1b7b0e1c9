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
  ludo::online::SessionRoomLink::makeRoomsOver(*transport_);
#endif
}

OnlinePlay::~OnlinePlay() {
  ludo::RoomLink::setMaker(nullptr);  // the link goes before its transport
  ludo::RoomLink::setServerOverride("");
}

std::function<void()> OnlinePlay::menuShortcut() const {
  if (options_.match) return nullptr;  // a local match was asked for (never with a room)
  return FriendsScreen::launchShortcut(options_.create, options_.seats, options_.joinCode);
}

}  // namespace ludo_host
