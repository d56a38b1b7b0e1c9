// The SQLite settings store. Every write is its own immediate transaction, acknowledged only
// after COMMIT succeeded; values are always bound, never spliced into SQL text.
#include "engine/store/SqliteUserStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT. Without the mask such a code would pass for an ordinary failure.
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
  // The stamp is UTC to the second, so two files set aside within one second would share a name;
  // the loop then tries base-1, base-2 and so on. The names with -wal and -shm must be unused as
  // well, because those files move along with the main one.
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

// Tries the file once, and only if that attempt finds damage moves it away and tries again on the
// freed path. On failure *locked is written with true or false; on success it is left as it was,
// so the caller must give it a starting value.
std::unique_ptr<SqliteUserStore> SqliteUserStore::open(const std::string& path, std::string* whyNot,
                                                       bool* locked, int busyWaitMs) {
  std::unique_ptr<SqliteUserStore> s(new SqliteUserStore(path));
  s->busyWaitMs_ = busyWaitMs;
  auto fail = [&](const std::string& why) {
    if (locked) *locked = s->locked_;
    // A caller that asks why reports it itself.
    if (whyNot) {
      *whyNot = why;
    } else {
      log("UserStore: cannot open \"%s\": %s", path.c_str(), why.c_str());
    }
    return nullptr;
  };
  Opened first = s->openDatabase();
  if (first == Opened::OK) return s;
  s->closeDatabase();
  // Not damage (a folder in the way, no permission, locked, disk full): leave the file alone.
  if (first == Opened::FAILED || !exists(path)) return fail(s->failure_);
  // The file is there but unusable: keep it (and its journal) for whoever wants to look, and
  // start again with an empty store.
  std::string aside = asideName(path);
  // The main file goes first: if this rename fails, nothing has moved and the file still has its
  // journals beside it.
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    return fail("it is damaged and cannot be moved aside (" + std::string(std::strerror(errno)) +
                ")");
  }
  // SQLite would take a journal left at the old path as belonging to the new, empty file. With the
  // same suffix on the new name it still matches the copy that was set aside.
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
    return fail(s->failure_);
  }
  return s;
}

// The map is handed over only after the walk reached SQLITE_DONE, so a read cut short by a lock or
// by damage gives nothing rather than half the settings. No busy timeout is set, which makes a
// lock fail at once.
std::optional<std::map<std::string, std::string>> SqliteUserStore::peek(const std::string& path) {
  sqlite3* db = nullptr;
  std::optional<std::map<std::string, std::string>> values;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr) == SQLITE_OK) {
      std::map<std::string, std::string> read;
      int rc;
      while ((rc = sqlite3_step(all)) == SQLITE_ROW) read[columnText(all, 0)] = columnText(all, 1);
      if (rc == SQLITE_DONE) values = std::move(read);
    }
    sqlite3_finalize(all);
  }
  sqlite3_close(db);
  return values;
}

SqliteUserStore::~SqliteUserStore() { closeDatabase(); }

// Statements are finalized first, since sqlite3_close refuses with SQLITE_BUSY while one is left.
// Null statements are accepted, so this also clears up after an openDatabase that stopped
// half-way, and a second call does nothing.
void SqliteUserStore::closeDatabase() {
  sqlite3_finalize(update_);
  sqlite3_finalize(insert_);
  sqlite3_finalize(del_);
  update_ = insert_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteUserStore::setBusyTimeout(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

// Checks come before writes: folder, integrity, shape of kv, and only then the journal mode, the
// table, the values and the prepared statements. A failure returns with the connection still in
// place; open() calls closeDatabase to release it.
SqliteUserStore::Opened SqliteUserStore::openDatabase() {
  auto failed = [this](const std::string& why) {
    failure_ = why;
    return Opened::FAILED;
  };
  locked_ = false;
  auto sqliteFailure = [this, &failed](int rc) {
    const int code = sqlite3_extended_errcode(db_);
    if (isDamage(rc) || isDamage(code)) return Opened::DAMAGED;
    locked_ = (rc & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_BUSY;
    return failed(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  };
  struct stat st;
  if (::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return failed("it is a folder");
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  // Set before the first statement, because the integrity check below already needs a read lock
  // and may have to wait for it.
  sqlite3_busy_timeout(db_, busyWaitMs_);
  // quick_check reads every page, so a file that is not a database fails here too.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(rc);
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? columnText(check, 0) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return sqliteFailure(rc);
  if (verdict != "ok") return Opened::DAMAGED;
  // Before anything is written (even the journal mode): a foreign kv is set aside untouched.
  Opened table = checkTable();
  if (table != Opened::OK) return table;
  if (!exec(db_, "PRAGMA synchronous=FULL")) return failed(sqlite3_errmsg(db_));
  // journal_mode answers with the mode it got; anything but wal loses the guarantee.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
    return sqliteFailure(sqlite3_errcode(db_));
  rc = sqlite3_step(mode);
  std::string journal = rc == SQLITE_ROW ? columnText(mode, 0) : std::string();
  sqlite3_finalize(mode);
  if (journal != "wal") {
    if (isDamage(rc) || (rc & 0xff) == SQLITE_BUSY) return sqliteFailure(rc);
    // The slash is kept so that the root works: "/a.db" gives "/", "save/a.db" gives "save/", and
    // "a.db" has no slash and gives ".".
    const size_t slash = path_.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    if (::access(dir.c_str(), W_OK) != 0)
      return failed("its folder is read-only (the store keeps two more files beside it)");
    return failed("it cannot be switched to write-ahead logging (" + journal + ")");
  }
  if (!exec(db_,
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) {
    // An index or trigger of that name is damage; a lock or a read-only file is not.
    const int code = sqlite3_errcode(db_);
    if (code != SQLITE_ERROR) return sqliteFailure(code);
    return Opened::DAMAGED;
  }
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &all, nullptr) != SQLITE_OK)
    return sqliteFailure(sqlite3_errcode(db_));
  // Where a kv without a primary key holds a key twice, the row read last stays: (a, 1) then (a,
  // 2) loads as 2.
  values_.clear();
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) values_[columnText(all, 0)] = columnText(all, 1);
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return sqliteFailure(rc);
  // ?1 is the key and ?2 the value in all three statements, which lets applyChange bind them with
  // the same code.
  if (sqlite3_prepare_v2(db_, "UPDATE kv SET value = ?2 WHERE key = ?1", -1, &update_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(db_, "INSERT INTO kv (key, value) VALUES (?1, ?2)", -1, &insert_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr) != SQLITE_OK)
    return Opened::DAMAGED;  // the table passed the check, yet takes no writes
  return Opened::OK;
}

// A `kv` that another program made differently (a view, other columns, a column we cannot fill)
// would refuse every write: the file is treated as damaged, not used half-way.
SqliteUserStore::Opened SqliteUserStore::checkTable() {
  sqlite3_stmt* kind = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'kv'", -1, &kind,
                         nullptr) != SQLITE_OK) {
    failure_ = sqlite3_errmsg(db_);
    return isDamage(sqlite3_extended_errcode(db_)) ? Opened::DAMAGED : Opened::FAILED;
  }
  const int rc = sqlite3_step(kind);
  const std::string type = rc == SQLITE_ROW ? columnText(kind, 0) : std::string();
  sqlite3_finalize(kind);
  if (rc == SQLITE_DONE) return Opened::OK;  // a new store: kv is made next
  if (rc != SQLITE_ROW) {
    failure_ = sqlite3_errmsg(db_);
    return isDamage(rc) ? Opened::DAMAGED : Opened::FAILED;
  }
  if (type != "table") return Opened::DAMAGED;
  sqlite3_stmt* info = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &info, nullptr) != SQLITE_OK) {
    failure_ = sqlite3_errmsg(db_);
    return Opened::FAILED;
  }
  // Extra columns are accepted as long as an insert that names only key and value can succeed:
  // note TEXT passes, and so does n INTEGER NOT NULL DEFAULT 0, but owner TEXT NOT NULL makes the
  // table unfillable.
  bool key = false, value = false, unfillable = false;
  while (sqlite3_step(info) == SQLITE_ROW) {
    const std::string name = columnText(info, 1);
    const bool notNull = sqlite3_column_int(info, 3) != 0;
    const bool hasDefault = sqlite3_column_type(info, 4) != SQLITE_NULL;
    if (name == "key") {
      key = true;
    } else if (name == "value") {
      value = true;
    } else if (notNull && !hasDefault) {
      unfillable = true;
    }
  }
  sqlite3_finalize(info);
  return key && value && !unfillable ? Opened::OK : Opened::DAMAGED;
}

bool SqliteUserStore::applyChange(const Change& change) {
  auto bind = [&change](sqlite3_stmt* stmt) {
    // Bindings can be changed only on a reset statement, and the old ones are cleared so that no
    // earlier value stays bound. An empty string is bound as empty text, not as NULL, so it
    // satisfies NOT NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_TRANSIENT);
    if (change.value) {
      sqlite3_bind_text(stmt, 2, change.value->data(), static_cast<int>(change.value->size()),
                        SQLITE_TRANSIENT);
    }
  };
  auto run = [](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  };
  if (!change.value) {
    bind(del_);
    return run(del_);
  }
  bind(update_);
  if (!run(update_)) return false;
  // The count covers every row the key matched, even if the value was the same, so zero means the
  // key is absent. With key a stored twice the update changes 2 rows and no third is inserted.
  if (sqlite3_changes(db_) > 0) return true;
  bind(insert_);
  return run(insert_);
}

// BEGIN IMMEDIATE takes the write lock up front, so another writer shows as BUSY before any change
// is tried. An empty list just opens and commits an empty transaction.
SqliteUserStore::WriteResult SqliteUserStore::write(const std::vector<Change>& changes) {
  if (!db_ || !update_) return WriteResult::FAILED;
  auto result = [this](int rc) {
    return (rc & 0xff) == SQLITE_BUSY ? WriteResult::BUSY : WriteResult::FAILED;
  };
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // A lock is the caller's to report (it may hold the values and try again).
    if ((rc & 0xff) != SQLITE_BUSY) log("UserStore: cannot start a write: %s", sqlite3_errmsg(db_));
    return result(rc);
  }
  for (const Change& change : changes) {
    if (!applyChange(change)) {
      // Read before the ROLLBACK, which replaces the connection's error code.
      rc = sqlite3_extended_errcode(db_);
      log("UserStore: write failed: %s", sqlite3_errmsg(db_));
      exec(db_, "ROLLBACK");
      return result(rc);
    }
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log("UserStore: commit failed: %s", sqlite3_errmsg(db_));
    // Some errors make SQLite roll back by itself, and a ROLLBACK with no transaction open would
    // fail. After a busy COMMIT the transaction is still open and would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return result(rc);
  }
  // Memory follows the file only after COMMIT, so a failed write leaves values_ as it was. The
  // order of the list is kept: set a, then delete a, ends with no a in both places.
  for (const Change& change : changes) {
    if (change.value) {
      values_[change.key] = *change.value;
    } else {
      values_.erase(change.key);
    }
  }
  return WriteResult::OK;
}

// Answers from memory and never reads the file, so what another program writes after open is not
// seen here.
std::string SqliteUserStore::getStringForKey(const std::string& key, const std::string& def) {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

bool SqliteUserStore::setStringForKey(const std::string& key, const std::string& value) {
  const WriteResult result = write({Change{key, value}});
  if (result == WriteResult::BUSY) log("UserStore: \"%s\" is locked; not written", path_.c_str());
  return result == WriteResult::OK;
}

bool SqliteUserStore::hasKey(const std::string& key) { return values_.count(key) != 0; }

bool SqliteUserStore::deleteValueForKey(const std::string& key) {
  return write({Change{key, std::nullopt}}) == WriteResult::OK;
}

}  // namespace engine
