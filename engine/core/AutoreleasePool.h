// AutoreleasePool: objects handed out by factories wait here for their first owner. The director
// drains the pool after every frame step; tests that build nodes outside a step call drain().
// Depends on: Ref. Main thread only. Usage: AutoreleasePool::drain();
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static void add(Ref* object);
  // Releases every pooled object once (objects pooled while draining are drained too).
  static void drain() {
    if (pending_ != 0) drainPending();
  }
  static size_t size();
  static bool contains(const Ref* object);

 private:
  static void drainPending();
  static size_t pending_;  // objects pooled since the last drain
};

}  // namespace engine
