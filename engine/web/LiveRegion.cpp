// LiveRegion: see LiveRegion.h.
#include "engine/web/LiveRegion.h"

#include <emscripten.h>

namespace {
// The page side is JavaScript; the C++ formatter leaves it alone.
// clang-format off
EM_JS(void, ludo_live_open, (const char* canvas), {
  if (typeof document === 'undefined') return;
  var region = document.getElementById('ludo-live');
  if (!region) {
    // The element is looked up by its id first, so a second LiveRegion on the same page shares it
    // instead of adding another.
    region = document.createElement('div');
    region.id = 'ludo-live';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    // Seen by assistive technology only.
    region.style.cssText = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;' +
                           'overflow:hidden;clip:rect(0,0,0,0);white-space:nowrap;border:0';
    document.body.appendChild(region);
  }
  var c = document.querySelector(UTF8ToString(canvas));
  if (c) {
    c.setAttribute('role', 'application');
    c.setAttribute('aria-roledescription', 'game');
    c.setAttribute('aria-label', 'Ludo');
  }
});
// Setting textContent replaces the whole text and shows any markup in a sentence as plain
// characters. Under Node there is no document, so region is false and nothing happens.
EM_JS(void, ludo_live_text, (const char* text), {
  var region = typeof document !== 'undefined' && document.getElementById('ludo-live');
  if (region) region.textContent = UTF8ToString(text);
});
EM_JS(void, ludo_live_label, (const char* canvas, const char* text), {
  var c = typeof document !== 'undefined' && document.querySelector(UTF8ToString(canvas));
  if (c) c.setAttribute('aria-label', UTF8ToString(text));
});
// clang-format on
}  // namespace

namespace engine {
namespace web {

LiveRegion::LiveRegion(const char* canvasSelector) : canvas_(canvasSelector) {
  ludo_live_open(canvas_.c_str());
}

void LiveRegion::say(const std::string& sentence) {
  if (sentence.empty()) return;
  // Sentences of one frame are joined by a space: say("A.") then say("B.") leaves "A. B." for
  // flush().
  if (!pending_.empty()) pending_ += ' ';
  pending_ += sentence;
}

void LiveRegion::label(const std::string& focused) {
  // Takes effect at once, unlike say(), which waits for flush().
  ludo_live_label(canvas_.c_str(), focused.c_str());
}

void LiveRegion::flush() {
  // A frame in which nothing was said keeps the last announcement in the element; writing an empty
  // text here would wipe it.
  if (pending_.empty()) return;
  ludo_live_text(pending_.c_str());
  pending_.clear();
}

}  // namespace web
}  // namespace engine
