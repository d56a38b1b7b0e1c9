// LocalStorageUserStore: the settings store of the browser build, on the page's local storage.
// The game's keys are stored as they are, under a prefix of their own ("ludo:") so nothing else
// on the same site can collide with them. localStorage.setItem is synchronous, so a value is
// kept once setStringForKey returns true; a full or refused storage returns false and leaves
// the old value. With no local storage at all (Node, a locked-down browser) it keeps the values
// in memory for the session and says so once in the log.
// Depends on: engine/core (UserStore), emscripten. Usage:
//   LocalStorageUserStore store; hostOptions.store = &store;
#pragma once

#include <map>
#include <string>

#include "engine/core/UserStore.h"

namespace engine {
namespace web {

class LocalStorageUserStore : public UserStore {
 public:
  explicit LocalStorageUserStore(const std::string& prefix = "ludo:");

  std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
  bool setStringForKey(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) override;
  bool deleteValueForKey(const std::string& key) override;

  // Whether the page's local storage is there (false: values last for this session only).
  bool isPersistent() const { return persistent_; }

 private:
  std::string prefix_;
  bool persistent_ = false;
  std::map<std::string, std::string> session_;  // used only without local storage
};

}  // namespace web
}  // namespace engine
