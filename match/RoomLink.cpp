// RoomLink: the link the game keeps, the host's maker, the stored seat and the name check.
// Depends on RoomLink.h and the engine's director (its user store).
#include "match/RoomLink.h"

#include <chrono>
#include <utility>

#include "engine/Engine.h"

namespace ludo {

namespace {

// Keeps the game's single room link and the maker that builds it in function-local statics, built
// on first use, so every caller reaches the same objects. open closes the held link, then asks the
// maker for a new one; current lends out a plain pointer that close, open or setMaker makes
// invalid. The server address and the stored seat go through the director's user store, which may
// be missing, so each reader has an answer for null. The clock and the name check stand alone and
// touch none of this state.
RoomLink::Maker& maker() {
  static RoomLink::Maker m;
  return m;
}

std::unique_ptr<RoomLink>& held() {
  static std::unique_ptr<RoomLink> link;
  return link;
}

engine::UserStore* store() {
  engine::Director* director = engine::Director::getInstance();
  return director ? director->getUserStore() : nullptr;
}

}  // namespace

void RoomLink::setMaker(Maker m) {
  held().reset();  // without a word to the room: a program that ends keeps its seat
  maker() = std::move(m);
}

bool RoomLink::available() { return static_cast<bool>(maker()); }

RoomLink* RoomLink::open(const std::string& serverUrl) {
  // Runs before the maker is checked, so the earlier link is gone even when null is returned.
  close();
  if (!maker()) return nullptr;
  held() = maker()(serverUrl);
  return held().get();
}

RoomLink* RoomLink::current() { return held().get(); }

void RoomLink::close() {
  std::unique_ptr<RoomLink>& link = held();
  if (!link) return;
  // Only these two phases send a leave; in the others the link is dropped silently.
  const RoomNews::Phase phase = link->news().phase;
  if (phase == RoomNews::Phase::InRoom || phase == RoomNews::Phase::Playing) link->leave();
  link.reset();
}

std::string& serverOverride() {
  static std::string url;
  return url;
}

void RoomLink::setServerOverride(const std::string& url) { serverOverride() = url; }

std::string RoomLink::serverUrl() {
  if (!serverOverride().empty()) return serverOverride();
  engine::UserStore* s = store();
  const std::string stored = s ? s->getStringForKey(kServerKey, "") : std::string();
  return stored.empty() ? kDefaultServer : stored;
}

bool RoomLink::storedSeat(std::string* code, std::string* token) {
  engine::UserStore* s = store();
  // Without a store the two outputs are left untouched; otherwise both are overwritten, even when
  // the result is false.
  if (!s) return false;
  *code = s->getStringForKey(kRoomCodeKey, "");
  *token = s->getStringForKey(kSeatTokenKey, "");
  return !code->empty() && !token->empty();
}

void RoomLink::storeSeat(const std::string& code, const std::string& token) {
  if (engine::UserStore* s = store()) {
    s->setStringForKey(kRoomCodeKey, code);
    s->setStringForKey(kSeatTokenKey, token);
  }
}

void RoomLink::forgetSeat() {
  engine::UserStore* s = store();
  if (!s) return;
  if (s->hasKey(kRoomCodeKey)) s->deleteValueForKey(kRoomCodeKey);
  if (s->hasKey(kSeatTokenKey)) s->deleteValueForKey(kSeatTokenKey);
}

double roomClock() {
  using Clock = std::chrono::steady_clock;
  // Set on the first call, so that call returns about 0 and later ones count from it.
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool isRoomName(const std::string& name, std::string* why) {
  auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  size_t characters = 0;
  for (size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    size_t length = 0;
    unsigned long cp = 0;
    if (b < 0x80) {
      length = 1;
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      length = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4;
      cp = b & 0x07;
    } else {
      return fail("The name is not valid text.");
    }
    // Must come before the loop below, which reads name[i + k] without a check of its own.
    if (i + length > name.size()) return fail("The name is not valid text.");
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(name[i + k]);
      if ((c & 0xC0) != 0x80) return fail("The name is not valid text.");
      // Each following byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
      cp = (cp << 6) | (c & 0x3F);
    }
    static const unsigned long kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a value spelled with more bytes than it needs (C0 80 gives 0, below 0x80), one past
    // the Unicode range, and the surrogates.
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return fail("The name is not valid text.");
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return fail("The name has a control character.");
    i += length;
    // Counts code points, not bytes, so fifteen two-byte letters (30 bytes) still pass.
    ++characters;
  }
  if (characters == 0) return fail("Type a name first.");
  if (characters > 15) return fail("The name is longer than 15 characters.");
  return true;
}

}  // namespace ludo
