// RestOfData: the page's second data package (every data file past the main menu), which the page
// (index.html) fetches once the game runs and checks before it mounts it. Until it is in, a change
// to a screen past the main menu waits: the page shows how far the download is, and the change is
// made in the frame the files are in. When the package is missing or damaged the change is
// refused with a message, the player is given a fresh main menu (the old one disabled its
// buttons for the change) and the page asks for the package again, so a later tap may find it in.
// Depends on: app (GameController), engine/ui (message box), the page's Module.ludoRest.
// Usage: RestOfData rest; rest.install(); each frame after the game's step: rest.poll();
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ludo_host {

enum class RestState { kLoading, kReady, kFailed };

// Where the page's second package stands.
RestState restState();
// Why the page could not use it ("" while it has not failed).
std::string restFailure();

class RestOfData {
 public:
  // Puts the gate in front of GameController's screens past the main menu (createScene's and
  // the others shown through showPastMenu).
  void install();
  // Makes the change that waits, or refuses it, once the package is in or has failed.
  void poll();
  bool isHolding() const { return held_.has_value(); }

 private:
  struct Change {
    std::string what;            // the screen, for the log lines
    std::function<void()> make;  // makes the change
  };
  bool hold(const Change& change);
  void refuse();

  std::optional<Change> held_;
};

}  // namespace ludo_host
