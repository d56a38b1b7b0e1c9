// SessionRoomLink: the RoomLink of an OnlineSession over any WebSocketTransport. Each update
// reads the session's events and writes the news the screens and the match read: the seats as
// players arrive, every roll and choice in order, the connection while the session gets back
// in, a failure, the end with the room's finishing order; the seat token goes into the store as
// soon as the room hands it out, and leaves it when the match ends or the player leaves.
//
// A rejoin with a stored token into a running match, and a copy that differed from the room's,
// ask the board to take the room's copy (news.takeCopy) rather than replaying the rolls it
// missed one by one.
//
// Depends on OnlineSession and match/RoomLink. Usage (a host):
//   RoomLink::setMaker([&transport](const std::string& url) {
//     return std::make_unique<ludo::online::SessionRoomLink>(transport, url); });
#pragma once

#include <memory>
#include <string>

#include "match/RoomLink.h"
#include "online/OnlineSession.h"

namespace ludo {
namespace online {

class SessionRoomLink : public RoomLink, private SessionListener {
 public:
  SessionRoomLink(engine::WebSocketTransport& transport, const std::string& serverUrl);
  // Every room the game opens from now on is a session over `transport` (the host's network
  // backend, which must outlive the rooms: the host clears the maker before it goes).
  static void makeRoomsOver(engine::WebSocketTransport& transport);

  void create(const RoomSetup& setup) override;
  void join(const std::string& code) override;
  void quick(const RoomSetup& setup) override;
  void rejoin(const std::string& code, const std::string& token) override;
  void start() override { session_.start(); }
  void roll() override { session_.roll(); }
  void choose(int coin) override { session_.choose(coin); }
  void leave() override;
  void update(double now) override;

 private:
  void asking();
  void onWelcome(const std::string& code, int seat) override;
  void onToken(const std::string& code, const std::string& token) override;
  void onPlayers(const std::array<SeatInfo, 4>& seats, bool started) override;
  void onStart() override;
  void onStep(char kind, int seat, int value) override;
  void onEnd(const FinishingOrder& order) override;
  void onRefused(const std::string& what, const std::string& reason) override;
  void onFailure(const std::string& reason) override;
  void onConnection(bool connected) override;
  void onHashMismatch(int event) override;
  void onRebuilt() override;
  // The room's configuration and seat modes, from the session's copy.
  void readSetup();

  OnlineSession session_;
  // The board takes the copy the room sends next: the copies differed, or this program came back
  // into a running match.
  bool resync_ = false;
};

}  // namespace online
}  // namespace ludo
