// Ref: the reference count every engine object carries. `T::create` hands out autoreleased
// objects; whoever keeps one retains it (a parent its children, the action manager its actions).
// Depends on: AutoreleasePool. Usage: node->retain(); ... node->release();
#pragma once

#include <cassert>
#include <cstddef>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++refCount_; }
  // Drops one reference; the object is deleted when none is left.
  void release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
  }
  // Drops one reference when the autorelease pool next drains (after the current frame step).
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }

  // Objects alive in this process, so tests can see that nothing leaks.
  static size_t getLiveCount();

 protected:
  Ref();

 private:
  unsigned refCount_ = 1;
};

}  // namespace engine
