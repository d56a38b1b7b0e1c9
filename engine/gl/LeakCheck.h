// LeakCheck: tells the leak checker of a sanitizer build to ignore (true) or watch again (false)
// what the system libraries allocate now: the GL driver keeps some of its allocations until exit.
// Does nothing in other builds.
// Depends on: nothing. Usage:
//   ignoreSystemAllocations(true); glDrawArrays(...); ignoreSystemAllocations(false);
#pragma once

namespace engine {
namespace gl {

void ignoreSystemAllocations(bool ignore);

}  // namespace gl
}  // namespace engine
