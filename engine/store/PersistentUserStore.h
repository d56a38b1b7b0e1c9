// PersistentUserStore: the settings store a desktop host installs. The values of the run live
// in memory and go to a SqliteUserStore whenever it takes them, so the game never waits on the
// file and never loses a setting for the run:
// - a store that cannot be opened at all (a folder in the way, a read-only folder, a damaged
//   file that cannot be moved aside) leaves the game on its defaults, kept in memory for the
//   run; one log line says that they will not be kept and why, and the file is not touched;
// - a store that another program holds locked does not stall the game: the first write waits
//   briefly, later ones not at all, and what could not be written is held and written in one
//   transaction once the store is free (retryPending, which the host calls now and then, and
//   every later write); what is still held at the end is tried once more, waiting up to 2 s,
//   and reported by key if it is lost;
// - a store that is already locked when the game starts is met the same way: the game starts
//   on what can be read of it (or its defaults), holds the writes, and opens the file once it
//   is free.
// Depends on: SqliteUserStore, UserStore, Log. Usage:
//   auto store = PersistentUserStore::open(path); director.setUserStore(store.get());
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/UserStore.h"
#include "engine/store/SqliteUserStore.h"

namespace engine {

class PersistentUserStore : public UserStore {
 public:
  // How long the first write of a batch waits for another program's lock.
  static constexpr int kFirstWriteWaitMs = 100;
  // How long the last attempt, at the end of the run, waits.
  static constexpr int kLastWriteWaitMs = 2000;

  // Never null: without a usable file the store keeps the run's values in memory only.
  static std::unique_ptr<PersistentUserStore> open(const std::string& path);
  // A store that keeps nothing after the run, for a host that has no file to give it.
  static std::unique_ptr<PersistentUserStore> inMemory(const std::string& why);
  ~PersistentUserStore() override;
  PersistentUserStore(const PersistentUserStore&) = delete;
  PersistentUserStore& operator=(const PersistentUserStore&) = delete;

  std::string getStringForKey(const std::string& key,
                              const std::string& defaultValue = std::string()) override;
  // The value is the run's at once; true only when it is also in the file.
  bool setStringForKey(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  bool deleteValueForKey(const std::string& key) override;

  // False when the settings of this run will not be kept; notKeptReason() says why.
  bool isKept() const { return file_ != nullptr || !lockedPath_.empty(); }
  const std::string& notKeptReason() const { return notKept_; }
  // Changes made in memory that the file has not taken yet.
  size_t pendingCount() const { return pending_.size(); }
  // Writes the held changes if the file takes them now, without waiting; true when none is
  // left.
  bool retryPending();
  // The file underneath (null when nothing is kept).
  SqliteUserStore* file() const { return file_.get(); }

 private:
  PersistentUserStore() = default;
  bool flush(int waitMs);
  bool reopen(int waitMs);
  void tellHeld(const std::string& path, const char* state);

  std::unique_ptr<SqliteUserStore> file_;
  std::string lockedPath_;  // the file, while it has been locked since the start
  std::string notKept_;
  std::map<std::string, std::string> values_;
  std::map<std::string, std::optional<std::string>> pending_;
  bool toldHeld_ = false;
};

}  // namespace engine
