// The page's settings store under Node, on a stand-in for the browser's local storage that
// keeps a quota as browsers do (characters of keys and values) and throws QuotaExceededError
// past it, or throws on every use as a locked-down browser does. The values of the run are the
// page's even while the storage is full, and are stored once there is room.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/web/LocalStorageUserStore.h"

using engine::web::LocalStorageUserStore;

namespace {

// clang-format off
// A local storage of `quota` characters; blocked: every call throws a SecurityError.
EM_JS(void, installStorage, (int quota, int blocked), {
  var items = new Map();
  var used = function() {
    var n = 0;
    items.forEach(function(v, k) { n += k.length + v.length; });
    return n;
  };
  var refuse = function(name) { var e = new Error(name); e.name = name; throw e; };
  globalThis.localStorage = {
    getItem: function(k) {
      if (blocked) refuse('SecurityError');
      return items.has(k) ? items.get(k) : null;
    },
    setItem: function(k, v) {
      if (blocked) refuse('SecurityError');
      v = String(v);
      var old = items.has(k) ? k.length + items.get(k).length : 0;
      if (used() - old + k.length + v.length > quota) refuse('QuotaExceededError');
      items.set(k, v);
    },
    removeItem: function(k) {
      if (blocked) refuse('SecurityError');
      items.delete(k);
    },
    // Other keys of the site take every character left.
    fill: function() {
      for (var i = 0; used() < quota; ++i) {
        var k = 'other' + items.size + '-' + i;
        items.set(k, 'x'.repeat(Math.max(0, Math.min(quota - used() - k.length, 1000))));
      }
    },
    free: function(n) {
      var keys = [];
      items.forEach(function(v, k) { if (k.indexOf('other') === 0) keys.push(k); });
      keys.slice(0, n).forEach(function(k) { items.delete(k); });
    },
    raw: function(k) { return items.has(k) ? items.get(k) : '(none)'; },
  };
});
EM_JS(void, fillStorage, (), { localStorage.fill(); });
EM_JS(void, freeStorage, (int entries), { localStorage.free(entries); });
EM_JS(void, removeStorage, (), { delete globalThis.localStorage; });
EM_JS(char*, rawItemJs, (const char* key), {
  var value = localStorage.raw(UTF8ToString(key));
  var n = lengthBytesUTF8(value) + 1;
  var out = _malloc(n);
  stringToUTF8(value, out, n);
  return out;
});
// clang-format on

std::string rawItem(const std::string& key) {
  char* s = rawItemJs(key.c_str());
  std::string out(s);
  std::free(s);
  return out;
}

class LocalStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = engine::setLogSink(
        [this](int, const std::string&, const std::string& l) { lines_.push_back(l); });
  }
  void TearDown() override {
    engine::setLogSink(old_);
    removeStorage();
  }
  int linesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines_;
  engine::LogSink old_;
};

TEST_F(LocalStorage, ValuesAreStoredUnderThePrefixAndReadBack) {
  installStorage(100000, 0);
  LocalStorageUserStore store;
  ASSERT_TRUE(store.isPersistent());
  EXPECT_EQ(store.getStringForKey("SpeedBar", "0.4"), "0.4");
  EXPECT_TRUE(store.setStringForKey("SpeedBar", "0.84"));
  EXPECT_TRUE(store.setStringForKey("guestName", "Zoë \"Ana\""));
  EXPECT_EQ(rawItem("ludo:SpeedBar"), "0.84");
  EXPECT_EQ(LocalStorageUserStore().getStringForKey("guestName", ""), "Zoë \"Ana\"");
  EXPECT_TRUE(store.deleteValueForKey("guestName"));
  EXPECT_FALSE(store.hasKey("guestName"));
  EXPECT_EQ(rawItem("ludo:guestName"), "(none)");
  EXPECT_TRUE(lines_.empty());
}

// Filled by other keys (before the page started, or while it runs): every value of the run is
// read back as set, one line says they will not be kept, and once room is made they are.
TEST_F(LocalStorage, AFullStorageKeepsTheRunsValuesAndStoresThemOnceThereIsRoom) {
  for (const bool fullAtStart : {true, false}) {
    SCOPED_TRACE(fullAtStart ? "full at the start" : "full while it runs");
    lines_.clear();
    installStorage(20000, 0);
    {
      LocalStorageUserStore before;
      ASSERT_TRUE(before.setStringForKey("SpeedBar", "0.4"));
      ASSERT_TRUE(before.setStringForKey("boardNo", "2"));
    }
    if (fullAtStart) fillStorage();
    LocalStorageUserStore store;
    ASSERT_TRUE(store.isPersistent()) << "a full storage is still the page's";
    EXPECT_EQ(store.getStringForKey("boardNo", "0"), "2") << "what it holds is read";
    if (!fullAtStart) fillStorage();
    EXPECT_FALSE(store.setStringForKey("SpeedBar", "0.84"));
    EXPECT_FALSE(store.setStringForKey("guestName", "Ana"));
    EXPECT_TRUE(store.deleteValueForKey("boardNo")) << "a removal always has room";
    EXPECT_EQ(store.getStringForKey("SpeedBar", "0.4"), "0.84");
    EXPECT_EQ(store.getStringForKey("guestName", ""), "Ana");
    EXPECT_TRUE(store.hasKey("guestName"));
    EXPECT_FALSE(store.hasKey("boardNo"));
    EXPECT_EQ(store.heldCount(), 2u);
    EXPECT_EQ(rawItem("ludo:SpeedBar"), "0.4");
    EXPECT_EQ(linesWith("will not be kept"), 1) << "said once";

    freeStorage(5);
    EXPECT_TRUE(store.setStringForKey("diceType", "1")) << "the next write stores them all";
    EXPECT_EQ(store.heldCount(), 0u);
    EXPECT_EQ(rawItem("ludo:SpeedBar"), "0.84");
    EXPECT_EQ(rawItem("ludo:guestName"), "Ana");
    EXPECT_EQ(rawItem("ludo:boardNo"), "(none)");
    EXPECT_EQ(linesWith("took the settings held"), 1);
    fillStorage();
    EXPECT_FALSE(store.setStringForKey("guestName", "Ana Maria"));
    EXPECT_EQ(store.getStringForKey("guestName", ""), "Ana Maria");
    EXPECT_EQ(linesWith("will not be kept"), 2) << "a second time full is said again";
  }
}

// A value too long for the room left does not keep a short one from being stored.
TEST_F(LocalStorage, ALongValueThatDoesNotFitLeavesRoomForAShortOne) {
  installStorage(3000, 0);
  LocalStorageUserStore store;
  EXPECT_FALSE(store.setStringForKey("a", std::string(5000, 'n')));
  EXPECT_TRUE(store.retryHeld() == false);
  EXPECT_TRUE(store.setStringForKey("b", "short"));
  EXPECT_EQ(rawItem("ludo:b"), "short");
  EXPECT_EQ(store.heldCount(), 1u);
}

TEST_F(LocalStorage, ABlockedStorageKeepsTheValuesForTheSession) {
  installStorage(100000, 1);
  LocalStorageUserStore store;
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(store.setStringForKey("guestName", "Ana"));
  EXPECT_EQ(store.getStringForKey("guestName", ""), "Ana");
  EXPECT_EQ(linesWith("settings last this session only"), 1);
}

}  // namespace
