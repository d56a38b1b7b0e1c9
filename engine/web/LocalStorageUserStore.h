// LocalStorageUserStore: the settings store of the browser build, on the page's local storage.
// The game's keys are stored as they are, under a prefix of their own ("ludo:") so nothing else
// on the same site can collide with them. localStorage.setItem is synchronous, so a value is
// kept once setStringForKey returns true. A full or refused storage returns false, but the
// value is the page's at once: it is held in memory for the run, one log line says that it
// will not be kept, and every later write tries again to store what is held (a line says when
// it was). With no local storage at all (Node, a locked-down browser) it keeps the values in
// memory for the session and says so once in the log.
// Depends on: engine/core (UserStore), emscripten. Usage:
//   LocalStorageUserStore store; hostOptions.store = &store;
#pragma once

#include <cstddef>
#include <map>
#include <optional>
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
  // Changes the storage refused and that are held in memory until it takes them.
  size_t heldCount() const { return held_.size(); }
  // Tries to store what is held; true when nothing is held any more.
  bool retryHeld();

 private:
  bool store(const std::string& key, const std::optional<std::string>& value);

  std::string prefix_;
  bool persistent_ = false;
  bool toldHeld_ = false;
  std::map<std::string, std::string> session_;              // used only without local storage
  std::map<std::string, std::optional<std::string>> held_;  // refused by a full storage
};

}  // namespace web
}  // namespace engine
