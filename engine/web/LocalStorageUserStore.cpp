// LocalStorageUserStore: see LocalStorageUserStore.h.
#include "engine/web/LocalStorageUserStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <iterator>

#include "engine/core/Log.h"

namespace {

// The page side is JavaScript; the C++ formatter leaves it alone.
// clang-format off
// 1 when window.localStorage can be read and written (also when it is full just now), else 0.
EM_JS(int, ludo_storage_available, (), {
  var probe = '__ludo_probe__';
  try {
    if (typeof localStorage === 'undefined' || localStorage === null) return 0;
    localStorage.getItem(probe);
  } catch (e) {
    return 0;
  }
  try {
    localStorage.setItem(probe, '1');
    localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    // A full storage is still the page's storage: what it holds is read, and writes are held.
    return e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                 e.code === 22 || e.code === 1014) ? 1 : 0;
  }
});

// The stored text as a malloc'ed UTF-8 string, or null when the key is not stored.
EM_JS(char*, ludo_storage_get, (const char* key), {
  var value = null;
  try {
    value = localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    value = null;
  }
  if (value === null) return 0;
  var n = lengthBytesUTF8(value) + 1;
  var out = _malloc(n);
  if (out) stringToUTF8(value, out, n);
  return out;
});

// 1 once stored; 0 when the storage refuses (full, or blocked).
EM_JS(int, ludo_storage_set, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, ludo_storage_remove, (const char* key), {
  try {
    localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

namespace engine {
namespace web {

LocalStorageUserStore::LocalStorageUserStore(const std::string& prefix) : prefix_(prefix) {
  persistent_ = ludo_storage_available() != 0;
  if (!persistent_)
    log("UserStore: the page has no local storage; settings last this session only");
}

std::string LocalStorageUserStore::getStringForKey(const std::string& key,
                                                   const std::string& defaultValue) {
  if (!persistent_) {
    auto found = session_.find(key);
    return found == session_.end() ? defaultValue : found->second;
  }
  auto held = held_.find(key);
  if (held != held_.end()) return held->second ? *held->second : defaultValue;
  char* value = ludo_storage_get((prefix_ + key).c_str());
  if (!value) return defaultValue;
  std::string out(value);
  std::free(value);
  return out;
}

bool LocalStorageUserStore::store(const std::string& key, const std::optional<std::string>& value) {
  const std::string name = prefix_ + key;
  return (value ? ludo_storage_set(name.c_str(), value->c_str())
                : ludo_storage_remove(name.c_str())) != 0;
}

bool LocalStorageUserStore::retryHeld() {
  // Each one on its own: a long value that does not fit leaves room for a short one.
  for (auto it = held_.begin(); it != held_.end();)
    it = store(it->first, it->second) ? held_.erase(it) : std::next(it);
  if (!held_.empty()) {
    if (!toldHeld_) {
      log("UserStore: the page's local storage is full or refuses writes; settings will not be "
          "kept after this page closes (they are kept for this run, and stored once there is "
          "room)");
      toldHeld_ = true;
    }
    return false;
  }
  if (toldHeld_) {
    log("UserStore: the page's local storage took the settings held for it");
    toldHeld_ = false;
  }
  return true;
}

bool LocalStorageUserStore::setStringForKey(const std::string& key, const std::string& value) {
  if (!persistent_) {
    session_[key] = value;
    return true;
  }
  held_[key] = value;
  retryHeld();
  return held_.count(key) == 0;
}

bool LocalStorageUserStore::hasKey(const std::string& key) {
  if (!persistent_) return session_.count(key) != 0;
  auto held = held_.find(key);
  if (held != held_.end()) return held->second.has_value();
  char* value = ludo_storage_get((prefix_ + key).c_str());
  std::free(value);
  return value != nullptr;
}

bool LocalStorageUserStore::deleteValueForKey(const std::string& key) {
  if (!persistent_) {
    session_.erase(key);
    return true;
  }
  held_[key] = std::nullopt;
  retryHeld();
  return held_.count(key) == 0;
}

}  // namespace web
}  // namespace engine
