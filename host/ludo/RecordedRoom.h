// RecordedRoom: a stand-in room for pictures and tests, which replays one fixed conversation
// instead of talking to a server (--recorded-room). It answers the player's intents as a room
// would, the same way every run: the code K7M2QX, players arriving at fixed frames (Bob, then
// Cleo), the creator's Start (the seat still open stays empty, as in a room), and then a whole
// match of seeded faces and the computer's choices, in which Cleo goes away and the connection
// drops for a moment. Its clock is the number of updates it has had, never the wall clock, so
// two runs of one input script show the same screens. It has no network and stores no seat.
// Its quick match seats the same two strangers and then starts by itself with a computer
// (Ruby) in the seat left.
//
// Depends on match/RoomLink and rules/core (PendingStep). Usage:
//   ludo::RoomLink::setMaker([](const std::string&) { return makeRecordedRoom(); });
#pragma once

#include <memory>

#include "match/RoomLink.h"

namespace ludo_host {

std::unique_ptr<ludo::RoomLink> makeRecordedRoom();

}  // namespace ludo_host
