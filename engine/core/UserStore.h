// UserStore: the key-value store the settings live in; every value is text.
// Depends on: nothing. Usage: store->setStringForKey("boardNo", "1");
#pragma once

#include <string>

namespace engine {

class UserStore {
 public:
  virtual ~UserStore() = default;
  virtual std::string getStringForKey(const std::string& key,
                                      const std::string& defaultValue = std::string()) = 0;
  // True once the value is stored (for a persistent store: durably). On false a plain store
  // keeps the old value; one that holds the run's values in memory (PersistentUserStore) keeps
  // the new one for the run and writes it when it can.
  virtual bool setStringForKey(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) = 0;
  virtual bool deleteValueForKey(const std::string& key) = 0;
};

}  // namespace engine
