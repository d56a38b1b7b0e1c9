// SqliteUserStore: the settings store on the desktop: one SQLite file in WAL mode with
// synchronous=FULL; every set is its own BEGIN IMMEDIATE ... COMMIT and reports success only
// after COMMIT returned OK, so a value that was acknowledged survives a kill or a power cut.
// Opening a damaged file (not a database, failing the quick integrity check, or with a `kv`
// that is not a key-value table) moves it and its journal files aside under a new name, never
// overwriting them, and starts empty. A value is updated where its key is and inserted where
// it is not, so a `kv` made without a primary key does not grow duplicates.
// Depends on: SQLite (in the .cpp only), UserStore, Log. Usage: auto s =
// SqliteUserStore::open(path);
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/UserStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteUserStore : public UserStore {
 public:
  // Null (and a log line) only when no store can be made at the path at all; whyNot then says
  // why in a few words ("... is a folder", "the folder is read-only", ...), and *locked is set
  // when the reason is another program holding the file locked longer than busyWaitMs.
  static std::unique_ptr<SqliteUserStore> open(const std::string& path,
                                               std::string* whyNot = nullptr,
                                               bool* locked = nullptr, int busyWaitMs = 2000);
  // The values a sound store at the path holds, read without waiting and without writing
  // anything; none when it cannot be read now.
  static std::optional<std::map<std::string, std::string>> peek(const std::string& path);
  ~SqliteUserStore() override;
  SqliteUserStore(const SqliteUserStore&) = delete;
  SqliteUserStore& operator=(const SqliteUserStore&) = delete;

  std::string getStringForKey(const std::string& key,
                              const std::string& defaultValue = std::string()) override;
  bool setStringForKey(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  bool deleteValueForKey(const std::string& key) override;

  // One change of a batch: a value to set, or none to delete the key.
  struct Change {
    std::string key;
    std::optional<std::string> value;
  };
  enum class WriteResult { OK, BUSY, FAILED };
  // Every change in one transaction, all or none; BUSY when another program holds the store
  // longer than the busy timeout.
  WriteResult write(const std::vector<Change>& changes);
  // How long a write waits for another program's lock (2000 ms unless set).
  void setBusyTimeout(int milliseconds);

  const std::string& path() const { return path_; }
  // Every stored value, as read at open and written since.
  const std::map<std::string, std::string>& values() const { return values_; }
  // Where a damaged file was moved at open ("" when the file was sound).
  const std::string& setAsidePath() const { return setAside_; }

 private:
  explicit SqliteUserStore(const std::string& path) : path_(path) {}
  enum class Opened { OK, DAMAGED, FAILED };
  Opened openDatabase();
  Opened checkTable();
  bool applyChange(const Change& change);
  void closeDatabase();

  std::string path_;
  std::string setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::string failure_;  // why the last open failed
  bool locked_ = false;  // the last open failed on another program's lock
  int busyWaitMs_ = 2000;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
