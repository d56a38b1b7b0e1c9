// PersistentUserStore: see PersistentUserStore.h.
#include "engine/store/PersistentUserStore.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Reads are answered from values_, copied from the file at opening, while a set or delete changes
// values_ at once and records the key's newest state in pending_. flush hands all of pending_ to
// the file in one write and empties it only on success, so a refused change waits for the next
// set, delete, retryPending or the destructor. Without a file, flush returns false and the values
// last for the run.
std::unique_ptr<PersistentUserStore> PersistentUserStore::open(const std::string& path) {
  std::string why;
  std::unique_ptr<SqliteUserStore> file = SqliteUserStore::open(path, &why);
  if (!file) return inMemory("\"" + path + "\" cannot be used: " + why);
  std::unique_ptr<PersistentUserStore> store(new PersistentUserStore());
  store->values_ = file->values();
  store->file_ = std::move(file);
  return store;
}

std::unique_ptr<PersistentUserStore> PersistentUserStore::inMemory(const std::string& why) {
  std::unique_ptr<PersistentUserStore> store(new PersistentUserStore());
  store->notKept_ = why;
  log("UserStore: settings will not be kept after this run: %s", why.c_str());
  return store;
}

PersistentUserStore::~PersistentUserStore() {
  // A store without a file may hold pending changes too, but has nowhere to write them.
  if (pending_.empty() || !file_) return;
  if (flush(kLastWriteWaitMs)) return;
  std::string keys;
  for (const auto& entry : pending_) keys += (keys.empty() ? "" : ", ") + entry.first;
  log("UserStore: %zu settings could not be written to \"%s\" and are lost: %s", pending_.size(),
      file_->path().c_str(), keys.c_str());
}

bool PersistentUserStore::flush(int waitMs) {
  if (pending_.empty()) return true;
  if (!file_) return false;
  std::vector<SqliteUserStore::Change> changes;
  changes.reserve(pending_.size());
  for (const auto& entry : pending_) changes.push_back({entry.first, entry.second});
  file_->setBusyTimeout(waitMs);
  const SqliteUserStore::WriteResult result = file_->write(changes);
  if (result == SqliteUserStore::WriteResult::OK) {
    if (toldHeld_) {
      log("UserStore: wrote the %zu settings held for \"%s\"", changes.size(),
          file_->path().c_str());
      toldHeld_ = false;
    }
    pending_.clear();
    return true;
  }
  // One log line per hold: repeated failures stay quiet until a write succeeds and resets
  // toldHeld_.
  if (!toldHeld_) {
    log("UserStore: \"%s\" %s; settings are kept in memory and written when it takes them",
        file_->path().c_str(),
        result == SqliteUserStore::WriteResult::BUSY ? "is locked by another program"
                                                     : "takes no writes now");
    toldHeld_ = true;
  }
  return false;
}

bool PersistentUserStore::retryPending() { return flush(0); }

std::string PersistentUserStore::getStringForKey(const std::string& key,
                                                 const std::string& defaultValue) {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PersistentUserStore::setStringForKey(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = value;
  // Once something is held, the file was busy a moment ago: try again without waiting.
  return flush(pending_.size() == 1 ? kFirstWriteWaitMs : 0);
}

bool PersistentUserStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

bool PersistentUserStore::deleteValueForKey(const std::string& key) {
  values_.erase(key);
  // The empty optional marks a deletion and replaces any value held for this key, so a held set
  // followed by a delete reaches the file as the delete alone.
  pending_[key] = std::nullopt;
  // The size already counts this change: 1 means no other key is held, so the write may wait 100
  // ms; with another key held it is 2 and the wait is 0.
  return flush(pending_.size() == 1 ? kFirstWriteWaitMs : 0);
}

}  // namespace engine
