// FreedMemory: see FreedMemory.h.
#include "host/ludo/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Director.h"

namespace ludo_host {

namespace {
// The old scene is released at the end of the frame that replaced it; its GL copies a little later.
constexpr uint64_t kFramesAfterChange = 2;
constexpr uint64_t kFramesBetweenTrims = 3600;
}  // namespace

void FreedMemory::afterFrame(engine::Director& director) {
  const uint64_t frame = director.getFrameCount();
  engine::Scene* scene = director.getRunningScene();
  if (scene != scene_) {
    scene_ = scene;
    changedAt_ = frame;
    pending_ = true;
  }
  const bool afterChange = pending_ && frame - changedAt_ >= kFramesAfterChange;
  if (!afterChange && frame - lastTrim_ < kFramesBetweenTrims) return;
  pending_ = false;
  lastTrim_ = frame;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  ++trims_;
}

}  // namespace ludo_host
