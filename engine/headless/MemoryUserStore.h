// MemoryUserStore: the key-value store in memory, for tests and the headless simulator. It can
// be told to refuse writes, so callers' handling of a failed write can be tested.
// Depends on: UserStore. Usage: MemoryUserStore s; s.setStringForKey("a", "1");
#pragma once

#include <map>
#include <string>

#include "engine/core/UserStore.h"

namespace engine {

class MemoryUserStore : public UserStore {
 public:
  std::string getStringForKey(const std::string& key,
                              const std::string& defaultValue = std::string()) override;
  bool setStringForKey(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override { return values_.count(key) != 0; }
  bool deleteValueForKey(const std::string& key) override;

  const std::map<std::string, std::string>& values() const { return values_; }
  size_t writeCount() const { return writes_; }
  void setFailWrites(bool on) { failWrites_ = on; }
  void clear() { values_.clear(); }

 private:
  std::map<std::string, std::string> values_;
  size_t writes_ = 0;
  bool failWrites_ = false;
};

}  // namespace engine
