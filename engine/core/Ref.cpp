// Ref counting and the autorelease pool.
#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

namespace {
size_t gLive = 0;
std::vector<Ref*>& pool() {
  static std::vector<Ref*> p;
  return p;
}
// The buffer the previous drain released from, kept so the pool does not grow anew each frame.
std::vector<Ref*>& spare() {
  static std::vector<Ref*> s;
  return s;
}
}  // namespace

Ref::Ref() { ++gLive; }

Ref::~Ref() { --gLive; }

Ref* Ref::autorelease() {
  AutoreleasePool::add(this);
  return this;
}

size_t Ref::getLiveCount() { return gLive; }

size_t AutoreleasePool::pending_ = 0;

void AutoreleasePool::add(Ref* object) {
  pool().push_back(object);
  pending_ = pool().size();
}

void AutoreleasePool::drainPending() {
  while (!pool().empty()) {
    std::vector<Ref*> batch = std::move(spare());
    batch.clear();
    batch.swap(pool());
    for (Ref* r : batch) r->release();
    batch.clear();
    if (batch.capacity() > spare().capacity()) spare() = std::move(batch);
  }
  pending_ = 0;
}

size_t AutoreleasePool::size() { return pool().size(); }

bool AutoreleasePool::contains(const Ref* object) {
  return std::find(pool().begin(), pool().end(), object) != pool().end();
}

}  // namespace engine
