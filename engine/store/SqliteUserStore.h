// SqliteUserStore: the settings store on the desktop: one SQLite file in WAL mode with
// synchronous=FULL; every set is its own BEGIN IMMEDIATE ... COMMIT and reports success only
// after COMMIT returned OK, so a value that was acknowledged survives a kill or a power cut.
// Opening a damaged file (not a database, or failing the quick integrity check) moves it and
// its journal files aside under a new name, never overwriting them, and starts empty.
// Depends on: SQLite (in the .cpp only), UserStore, Log. Usage: auto s =
// SqliteUserStore::open(path);
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/UserStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteUserStore : public UserStore {
 public:
  // Null (and a log line) only when no store can be made at the path at all.
  static std::unique_ptr<SqliteUserStore> open(const std::string& path);
  ~SqliteUserStore() override;
  SqliteUserStore(const SqliteUserStore&) = delete;
  SqliteUserStore& operator=(const SqliteUserStore&) = delete;

  std::string getStringForKey(const std::string& key,
                              const std::string& defaultValue = std::string()) override;
  bool setStringForKey(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  bool deleteValueForKey(const std::string& key) override;

  const std::string& path() const { return path_; }
  // Where a damaged file was moved at open ("" when the file was sound).
  const std::string& setAsidePath() const { return setAside_; }

 private:
  explicit SqliteUserStore(const std::string& path) : path_(path) {}
  enum class Opened { OK, DAMAGED, FAILED };
  Opened openDatabase();
  bool runInTransaction(sqlite3_stmt* stmt);
  void closeDatabase();

  std::string path_;
  std::string setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
