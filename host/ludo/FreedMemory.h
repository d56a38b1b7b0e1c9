// FreedMemory: gives memory the game has freed back to the system. When a screen is replaced its
// nodes, labels and pictures go, but the C library keeps what was freed inside the process for
// later use; the desktop program asks it to return that memory a few frames after each scene
// change and once a minute of frames besides (glibc's malloc_trim; nothing elsewhere).
// Depends on: engine core (Director). Usage: FreedMemory freed; after each frame:
//   freed.afterFrame(director);
#pragma once

#include <cstdint>

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace ludo_host {

class FreedMemory {
 public:
  void afterFrame(engine::Director& director);
  // How many times memory was handed back (for the figures).
  long trims() const { return trims_; }

 private:
  engine::Scene* scene_ = nullptr;
  uint64_t changedAt_ = 0;
  bool pending_ = false;
  uint64_t lastTrim_ = 0;
  long trims_ = 0;
};

}  // namespace ludo_host
