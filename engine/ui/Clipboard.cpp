// Clipboard: the host's hook. Depends on Clipboard.h.
#include "engine/ui/Clipboard.h"

#include <utility>

namespace engine {

namespace {
std::function<bool(const std::string&)>& hook() {
  static std::function<bool(const std::string&)> h;
  return h;
}
}  // namespace

void setClipboardHook(std::function<bool(const std::string&)> h) { hook() = std::move(h); }

bool copyText(const std::string& text) { return hook() && hook()(text); }

}  // namespace engine
