// RoomFrames: MessagePack frames of the room protocol. Depends on RoomFrames.h.
#include "online/RoomFrames.h"

#include <cstring>

namespace ludo {
namespace online {

namespace {

// Bounds for anything the room sends: a whole match's history fits well inside them.
const msgpack::unpack_limit kLimits(20000, 20000, 4096, 4096, 0, 8);

// Decodes one MessagePack object at offset and moves offset past it, so a second call reads the
// object that follows. Malformed, truncated or over-limit input makes msgpack throw, which becomes
// false here. With no reference function given, msgpack copies strings into the handle, so the
// result may outlive bytes.
bool unpackNext(const std::string& bytes, size_t& offset, msgpack::object_handle& out) {
  if (offset >= bytes.size()) return false;
  try {
    out = msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, kLimits);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::string roomMessage(const std::string& type,
                        const std::vector<std::pair<std::string, int>>& fields) {
  msgpack::sbuffer buf;
  const char head = static_cast<char>(kFrameMessage);
  buf.write(&head, 1);
  msgpack::packer<msgpack::sbuffer> pk(buf);
  pk.pack(type);
  if (!fields.empty()) {
    // pack_map writes only the map's header, so exactly that many key and value pairs must follow.
    // For "choose" with coin 1 the frame is 15 bytes: 13, seven for the type, one for the map
    // header, five for the key and one for the value.
    pk.pack_map(static_cast<uint32_t>(fields.size()));
    for (const auto& [key, value] : fields) {
      pk.pack(key);
      pk.pack(value);
    }
  }
  return std::string(buf.data(), buf.size());
}

std::string joinAck() { return std::string(1, static_cast<char>(kFrameJoin)); }
std::string leaveFrame() { return std::string(1, static_cast<char>(kFrameLeave)); }

RoomFrame readFrame(const std::string& bytes) {
  RoomFrame f;
  if (bytes.empty()) return f;
  const auto code = static_cast<unsigned char>(bytes[0]);
  // The token follows as a raw length byte and its characters, not as MessagePack, so this case
  // comes before any unpacking.
  if (code == kFrameJoin) {
    if (bytes.size() < 2) return f;
    const size_t len = static_cast<unsigned char>(bytes[1]);
    // A length of 5 needs 7 bytes in all; a shorter frame stays Unknown.
    if (2 + len > bytes.size()) return f;
    f.kind = RoomFrame::Joined;
    f.type = bytes.substr(2, len);
    return f;
  }
  size_t offset = 1;
  msgpack::object_handle first;
  if (!unpackNext(bytes, offset, first)) return f;
  if (code == kFrameError) {
    msgpack::object_handle text;
    f.kind = RoomFrame::Error;
    f.code = intOf(&first.get(), 0);
    if (unpackNext(bytes, offset, text)) f.text = stringOf(&text.get(), 1024);
    return f;
  }
  if (code == kFrameMessage) {
    if (first.get().type != msgpack::type::STR) return f;
    f.kind = RoomFrame::Message;
    f.type = stringOf(&first.get(), 64);
    // A payload that is absent or cannot be decoded leaves a nil handle, on which member() returns
    // null; the frame still counts as a Message.
    if (!unpackNext(bytes, offset, f.payload)) f.payload = msgpack::object_handle();
  }
  return f;
}

const msgpack::object* member(const msgpack::object& map, const char* key) {
  if (map.type != msgpack::type::MAP) return nullptr;
  const size_t keyLen = std::strlen(key);
  for (uint32_t i = 0; i < map.via.map.size; ++i) {
    const msgpack::object& k = map.via.map.ptr[i].key;
    // MessagePack strings have no terminating zero, so the lengths must match before the bytes are
    // compared.
    if (k.type == msgpack::type::STR && k.via.str.size == keyLen &&
        std::memcmp(k.via.str.ptr, key, keyLen) == 0) {
      return &map.via.map.ptr[i].val;
    }
  }
  return nullptr;
}

int intOf(const msgpack::object* o, int fallback) {
  if (!o) return fallback;
  if (o->type == msgpack::type::POSITIVE_INTEGER) {
    // 2147483647 is the largest value converted; 2147483648 gives the fallback instead of
    // wrapping.
    return o->via.u64 <= 0x7fffffffu ? static_cast<int>(o->via.u64) : fallback;
  }
  if (o->type == msgpack::type::NEGATIVE_INTEGER) {
    return o->via.i64 >= -0x7fffffff ? static_cast<int>(o->via.i64) : fallback;
  }
  return fallback;
}

bool boolOf(const msgpack::object* o, bool fallback) {
  return o && o->type == msgpack::type::BOOLEAN ? o->via.boolean : fallback;
}

std::string stringOf(const msgpack::object* o, size_t maxBytes) {
  if (!o || o->type != msgpack::type::STR) return {};
  return std::string(o->via.str.ptr, o->via.str.size < maxBytes ? o->via.str.size : maxBytes);
}

}  // namespace online
}  // namespace ludo
