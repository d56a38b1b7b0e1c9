// The SQLite settings store. Every write is its own immediate transaction, acknowledged only
// after COMMIT succeeded; values are always bound, never spliced into SQL text.
#include "engine/store/SqliteUserStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

std::string columnText(sqlite3_stmt* stmt, int i) {
  const unsigned char* t = sqlite3_column_text(stmt, i);
  if (!t) return std::string();
  return std::string(reinterpret_cast<const char*>(t),
                     static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
}

bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    log("UserStore: \"%s\" failed: %s", sql, err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// A name next to the file that nothing uses yet: never overwrite an earlier damaged copy.
std::string asideName(const std::string& path) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm;
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  for (int n = 1; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}
}  // namespace

std::unique_ptr<SqliteUserStore> SqliteUserStore::open(const std::string& path) {
  std::unique_ptr<SqliteUserStore> s(new SqliteUserStore(path));
  Opened first = s->openDatabase();
  if (first == Opened::OK) return s;
  s->closeDatabase();
  if (first == Opened::FAILED || !exists(path)) {
    // Not damage (no permission, locked, disk full): leave the file alone.
    log("UserStore: cannot open \"%s\"", path.c_str());
    return nullptr;
  }
  // The file is there but unusable: keep it (and its journal) for whoever wants to look, and
  // start again with an empty store.
  std::string aside = asideName(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    log("UserStore: cannot move damaged \"%s\" aside", path.c_str());
    return nullptr;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (exists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
  }
  log("UserStore: \"%s\" was damaged; moved it to \"%s\" and started an empty store", path.c_str(),
      aside.c_str());
  s->setAside_ = aside;
  s->values_.clear();
  if (s->openDatabase() != Opened::OK) {
    s->closeDatabase();
    log("UserStore: cannot create \"%s\"", path.c_str());
    return nullptr;
  }
  return s;
}

SqliteUserStore::~SqliteUserStore() { closeDatabase(); }

void SqliteUserStore::closeDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  put_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SqliteUserStore::Opened SqliteUserStore::openDatabase() {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return isDamage(rc) ? Opened::DAMAGED : Opened::FAILED;
  sqlite3_busy_timeout(db_, 2000);
  // quick_check reads every page, so a file that is not a database fails here too.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK)
    return isDamage(sqlite3_extended_errcode(db_)) ? Opened::DAMAGED : Opened::FAILED;
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? columnText(check, 0) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return isDamage(rc) ? Opened::DAMAGED : Opened::FAILED;
  if (verdict != "ok") return Opened::DAMAGED;
  if (!exec(db_, "PRAGMA synchronous=FULL")) return Opened::FAILED;
  // journal_mode answers with the mode it got; anything but wal loses the guarantee.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
    return Opened::FAILED;
  rc = sqlite3_step(mode);
  std::string journal = rc == SQLITE_ROW ? columnText(mode, 0) : std::string();
  sqlite3_finalize(mode);
  if (journal != "wal") {
    log("UserStore: \"%s\" cannot use WAL", path_.c_str());
    return isDamage(rc) ? Opened::DAMAGED : Opened::FAILED;
  }
  if (!exec(db_,
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
    return isDamage(sqlite3_extended_errcode(db_)) ? Opened::DAMAGED : Opened::FAILED;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &all, nullptr) != SQLITE_OK)
    return isDamage(sqlite3_extended_errcode(db_)) ? Opened::DAMAGED : Opened::FAILED;
  values_.clear();
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) values_[columnText(all, 0)] = columnText(all, 1);
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return isDamage(rc) ? Opened::DAMAGED : Opened::FAILED;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &put_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr) != SQLITE_OK)
    return Opened::FAILED;
  return Opened::OK;
}

bool SqliteUserStore::runInTransaction(sqlite3_stmt* stmt) {
  if (!exec(db_, "BEGIN IMMEDIATE")) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return false;
  }
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) {
    log("UserStore: write failed: %s", sqlite3_errmsg(db_));
    exec(db_, "ROLLBACK");
    return false;
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log("UserStore: commit failed: %s", sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return false;
  }
  return true;
}

std::string SqliteUserStore::getStringForKey(const std::string& key, const std::string& def) {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

bool SqliteUserStore::setStringForKey(const std::string& key, const std::string& value) {
  if (!put_) return false;
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (!runInTransaction(put_)) return false;
  values_[key] = value;
  return true;
}

bool SqliteUserStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

bool SqliteUserStore::deleteValueForKey(const std::string& key) {
  if (!del_) return false;
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (!runInTransaction(del_)) return false;
  values_.erase(key);
  return true;
}

}  // namespace engine
