// LeakCheck: see LeakCheck.h.
#include "engine/gl/LeakCheck.h"

// Present only in a sanitizer build; null otherwise.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak checker's own names
extern "C" void __lsan_disable() __attribute__((weak));
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __lsan_enable() __attribute__((weak));

namespace engine {
namespace gl {

void ignoreSystemAllocations(bool ignore) {
  if (ignore && __lsan_disable) __lsan_disable();
  if (!ignore && __lsan_enable) __lsan_enable();
}

}  // namespace gl
}  // namespace engine
