// StoreWriteLog: the desktop program's --store-log. Wraps the settings store and prints one line
// to stdout before each write and one after it has finished (the store reported it stored,
// durably), flushed at once, so a test that kills the program knows which values must survive:
//   store-begin <key in hex> <value in hex>
//   store-done <key in hex> <value in hex>
// (store-fail instead of store-done when the store refused; "-" for an empty text; deletes
// as store-begin-delete / store-done-delete). Reads pass straight through.
// Depends on: engine UserStore. Usage: StoreWriteLog logged(store.get()); use &logged instead.
#pragma once

#include <string>

#include "engine/core/UserStore.h"

namespace ludo_host {

class StoreWriteLog : public engine::UserStore {
 public:
  explicit StoreWriteLog(engine::UserStore* store) : store_(store) {}
  std::string getStringForKey(const std::string& key, const std::string& defaultValue) override {
    return store_->getStringForKey(key, defaultValue);
  }
  bool setStringForKey(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override { return store_->hasKey(key); }
  bool deleteValueForKey(const std::string& key) override;

 private:
  engine::UserStore* store_;
};

// The hex text of the bytes (two lower-case digits each), as the log lines write values.
std::string hexOf(const std::string& bytes);

}  // namespace ludo_host
