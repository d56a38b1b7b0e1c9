// WebMessageBox: see WebMessageBox.h.
#include "engine/web/WebMessageBox.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace {
// The page side is JavaScript; the C++ formatter leaves it alone.
// clang-format off
EM_JS(void, ludo_alert, (const char* title, const char* text), {
  if (typeof window !== 'undefined' && window.alert) {
    window.alert(UTF8ToString(title) + '\n\n' + UTF8ToString(text));
  }
});
// clang-format on
}  // namespace

namespace engine {
namespace web {

void WebMessageBox::show(const std::string& text, const std::string& title) {
  log("%s: %s", title.c_str(), text.c_str());
  ludo_alert(title.c_str(), text.c_str());
}

}  // namespace web
}  // namespace engine
