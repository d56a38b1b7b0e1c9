// PersistentUserStore: see PersistentUserStore.h.
#include "engine/store/PersistentUserStore.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Settings are read from values_ in memory, while changes also queue in pending_ until flush()
// gets them into the file. The store starts in one of three states: file_ set, lockedPath_ set
// while another program holds the file, or notKept_ set when the file cannot be used. Only the
// locked state moves on later, through reopen().
std::unique_ptr<PersistentUserStore> PersistentUserStore::open(const std::string& path) {
  std::string why;
  bool locked = false;
  std::unique_ptr<SqliteUserStore> file =
      SqliteUserStore::open(path, &why, &locked, kFirstWriteWaitMs);
  if (!file && locked) {
    std::unique_ptr<PersistentUserStore> store(new PersistentUserStore());
    store->lockedPath_ = path;
    // When peek() yields nothing the run starts with no values, so reads give their defaults until
    // reopen() loads the file.
    store->values_ = SqliteUserStore::peek(path).value_or(std::map<std::string, std::string>());
    store->tellHeld(path, "is locked by another program");
    return store;
  }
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
  if (pending_.empty() || !isKept()) return;
  if (flush(kLastWriteWaitMs)) return;
  std::string keys;
  for (const auto& entry : pending_) keys += (keys.empty() ? "" : ", ") + entry.first;
  log("UserStore: %zu settings could not be written to \"%s\" and are lost: %s", pending_.size(),
      file_ ? file_->path().c_str() : lockedPath_.c_str(), keys.c_str());
}

void PersistentUserStore::tellHeld(const std::string& path, const char* state) {
  // One line per spell of holding: flush() resets the flag once a write succeeds, so a later lock
  // is logged again.
  if (toldHeld_) return;
  log("UserStore: \"%s\" %s; settings are kept in memory and written when it takes them",
      path.c_str(), state);
  toldHeld_ = true;
}

// Opens the file that was locked at the start; the run's changes stand over what it holds.
bool PersistentUserStore::reopen(int waitMs) {
  std::string why;
  bool locked = false;
  std::unique_ptr<SqliteUserStore> file = SqliteUserStore::open(lockedPath_, &why, &locked, waitMs);
  if (file) {
    std::map<std::string, std::string> values = file->values();
    // With a=1, b=2 in the file and a=5 plus a deletion of b pending, values_ becomes just a=5.
    // pending_ itself stays, since the file has none of it yet; flush() goes on to write it.
    for (const auto& entry : pending_) {
      if (entry.second) {
        values[entry.first] = *entry.second;
      } else {
        values.erase(entry.first);
      }
    }
    values_ = std::move(values);
    file_ = std::move(file);
    lockedPath_.clear();
    return true;
  }
  if (!locked) {
    // No longer a lock (the file went bad meanwhile): the run goes on in memory.
    notKept_ = "\"" + lockedPath_ + "\" cannot be used: " + why;
    // With no path and no file, later flushes stop at the file_ check and never try the disk
    // again.
    lockedPath_.clear();
    log("UserStore: settings will not be kept after this run: %s", notKept_.c_str());
  }
  return false;
}

bool PersistentUserStore::flush(int waitMs) {
  if (pending_.empty()) return true;
  // Must come before the plain file_ test, because a successful reopen() is what sets file_.
  if (!file_ && !lockedPath_.empty() && !reopen(waitMs)) return false;
  if (!file_) return false;
  std::vector<SqliteUserStore::Change> changes;
  changes.reserve(pending_.size());
  for (const auto& entry : pending_) changes.push_back({entry.first, entry.second});
  // Set on every flush because the wait differs from call to call, from zero on a retry upwards.
  file_->setBusyTimeout(waitMs);
  const SqliteUserStore::WriteResult result = file_->write(changes);
  if (result == SqliteUserStore::WriteResult::OK) {
    if (toldHeld_) {
      log("UserStore: wrote the %zu settings held for \"%s\"", changes.size(),
          file_->path().c_str());
      toldHeld_ = false;
    }
    // Cleared only after an OK result, so a failed batch stays whole and goes out again with the
    // next change or retryPending().
    pending_.clear();
    return true;
  }
  tellHeld(file_->path(), result == SqliteUserStore::WriteResult::BUSY
                              ? "is locked by another program"
                              : "takes no writes now");
  return false;
}

bool PersistentUserStore::retryPending() { return flush(0); }

std::string PersistentUserStore::getStringForKey(const std::string& key,
                                                 const std::string& defaultValue) {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PersistentUserStore::setStringForKey(const std::string& key, const std::string& value) {
  // Memory changes first, so a read sees the new value even when this returns false. A key set
  // twice while held keeps one pending entry, the latest.
  values_[key] = value;
  pending_[key] = value;
  // Once something is held, the file was busy a moment ago: try again without waiting.
  return flush(pending_.size() == 1 ? kFirstWriteWaitMs : 0);
}

bool PersistentUserStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

bool PersistentUserStore::deleteValueForKey(const std::string& key) {
  values_.erase(key);
  // The empty optional records a deletion and replaces any value still pending for the key; merely
  // dropping the entry would leave the old value in the file.
  pending_[key] = std::nullopt;
  return flush(pending_.size() == 1 ? kFirstWriteWaitMs : 0);
}

}  // namespace engine
