// Fuzz target: the desktop program's input script parser (--input FILE). Any text is either
// refused with "line N: reason" for a line that exists, or read into steps that keep the
// parser's own promises: times in order and within their limit, coordinates within the window's
// limit, a line number for every step.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "host/ludo/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ludo_host::InputStep> steps;
  std::string error;
  if (!ludo_host::parseInputScript(text, &steps, &error)) {
    if (error.rfind("line ", 0) != 0 || !steps.empty()) std::abort();
    return 0;
  }
  double last = 0;
  for (const ludo_host::InputStep& s : steps) {
    if (!(s.time >= last) || s.time > ludo_host::kMaxScriptSeconds || s.line < 1) std::abort();
    last = s.time;
    const bool pointer =
        s.kind == ludo_host::InputStep::Kind::Tap || s.kind == ludo_host::InputStep::Kind::Down ||
        s.kind == ludo_host::InputStep::Kind::Move || s.kind == ludo_host::InputStep::Kind::Up;
    if (pointer && (s.x < 0 || s.y < 0 || s.x > ludo_host::kMaxScriptCoordinate ||
                    s.y > ludo_host::kMaxScriptCoordinate))
      std::abort();
  }
  return 0;
}
