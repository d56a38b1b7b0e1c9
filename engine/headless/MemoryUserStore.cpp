// The in-memory store.
#include "engine/headless/MemoryUserStore.h"

namespace engine {

// Keeps strings in a map, where a missing key reads as the caller's default. While failWrites_ is
// on, sets and deletes return false and change nothing.
std::string MemoryUserStore::getStringForKey(const std::string& key, const std::string& def) {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

bool MemoryUserStore::setStringForKey(const std::string& key, const std::string& value) {
  if (failWrites_) return false;
  values_[key] = value;
  // Counts successful sets, overwrites included; deletes are not counted.
  ++writes_;
  return true;
}

bool MemoryUserStore::deleteValueForKey(const std::string& key) {
  if (failWrites_) return false;
  values_.erase(key);
  return true;
}

}  // namespace engine
