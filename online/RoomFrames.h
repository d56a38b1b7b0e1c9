// RoomFrames: the frames of the room protocol, built and read.
//
// Every WebSocket frame between the game and its room is one protocol byte followed by
// MessagePack: 10 the room's "joined" (a reconnection token and the serializer's name as
// length-prefixed strings; the client answers with the single byte 10), 11 an error (a code and
// a text), 12 leave, 13 a room message (its type, then its payload). Reading never trusts the
// bytes: sizes, nesting and lengths are bounded, and anything else is reported as Unknown.
//
// Depends on msgpack-cxx (header only). Usage:
//   std::string f = roomMessage("choose", {{"coin", 1}});
//   RoomFrame in = readFrame(bytes); if (in.kind == RoomFrame::Message) ...
#pragma once

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>
#include <string>
#include <utility>
#include <vector>

namespace ludo {
namespace online {

constexpr unsigned char kFrameJoin = 10;
constexpr unsigned char kFrameError = 11;
constexpr unsigned char kFrameLeave = 12;
constexpr unsigned char kFrameMessage = 13;

struct RoomFrame {
  enum Kind { Unknown, Joined, Error, Message } kind = Unknown;
  std::string type;                // Message: its type; Joined: the reconnection token
  int code = 0;                    // Error
  std::string text;                // Error
  msgpack::object_handle payload;  // Message: the payload (nil when none)
};

// A room message with an integer-valued map payload (empty: no payload at all).
std::string roomMessage(const std::string& type,
                        const std::vector<std::pair<std::string, int>>& fields = {});
// The client's answer to the room's "joined" frame, and its leave.
std::string joinAck();
std::string leaveFrame();

RoomFrame readFrame(const std::string& bytes);

// Reading a payload map: a member by name (null when absent or not a map), and typed values
// with a fallback.
const msgpack::object* member(const msgpack::object& map, const char* key);
int intOf(const msgpack::object* o, int fallback);
bool boolOf(const msgpack::object* o, bool fallback);
std::string stringOf(const msgpack::object* o, size_t maxBytes = 256);

}  // namespace online
}  // namespace ludo
