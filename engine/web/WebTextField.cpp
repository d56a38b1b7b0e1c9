// WebTextField: see WebTextField.h.
#include "engine/web/WebTextField.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/ui/EditBox.h"

namespace engine {
namespace web {

namespace {

// The text the box kept after the field's last edit, read by the page right after the call.
std::string kept;

}  // namespace

WebTextField::WebTextField(const std::string& canvasSelector) : canvas_(canvasSelector) {
  // clang-format off
  EM_ASM({
    if (Module.ludoTextField) return;
    var f = document.createElement('input');
    f.type = 'text';
    f.id = 'ludo-text-field';
    f.tabIndex = -1;
    f.autocomplete = 'off';
    f.spellcheck = false;
    f.setAttribute('autocapitalize', 'words');
    f.setAttribute('autocorrect', 'off');
    f.setAttribute('enterkeyhint', 'done');
    // Seen by nobody, under no finger: the canvas takes every tap, the field only the keys.
    f.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;margin:0;padding:0;' +
        'border:0;outline:none;opacity:0;pointer-events:none;background:transparent;' +
        'color:transparent;caret-color:transparent;font-size:16px;z-index:1';
    var composing = false;
    var edit = function(done) {
      var n = lengthBytesUTF8(f.value) + 1;
      var p = _malloc(n);
      stringToUTF8(f.value, p, n);
      var keptText = UTF8ToString(_ludo_text_field_edit(p));
      _free(p);
      // Only between compositions: rewriting the text mid-way would break the input method's.
      if (done && keptText !== f.value) {
        f.value = keptText;
        f.setSelectionRange(keptText.length, keptText.length);
      }
    };
    f.addEventListener('compositionstart', function() { composing = true; });
    f.addEventListener('compositionend', function() { composing = false; edit(true); });
    f.addEventListener('input', function(e) { edit(!(composing || e.isComposing)); });
    f.addEventListener('keydown', function(e) {
      // Enter that commits a composition is the input method's, not the end of the name.
      if (e.key !== 'Enter' || composing || e.isComposing || e.keyCode === 229) return;
      e.preventDefault();
      _ludo_text_field_done();
    });
    f.addEventListener('blur', function() { _ludo_text_field_done(); });
    document.body.appendChild(f);
    Module.ludoTextField = f;
  });
  // clang-format on
  EditBox::setKeyboardHook([this](bool on) { open(on); });
}

WebTextField::~WebTextField() { EditBox::setKeyboardHook(nullptr); }

void WebTextField::open(bool on) {
  EditBox* box = EditBox::getFocused();
  if (on && box) {
    placed_.clear();
    follow();
    // clang-format off
    EM_ASM({
      var f = Module.ludoTextField;
      f.value = UTF8ToString($0);
      f.setAttribute('aria-label', UTF8ToString($1));
      // In the tap's own handler, so a phone opens its soft keyboard.
      f.focus();
      f.setSelectionRange(f.value.length, f.value.length);
    }, box->getText().c_str(), box->getPlaceHolder().c_str());
    // clang-format on
  } else {
    // clang-format off
    EM_ASM({
      var f = Module.ludoTextField;
      if (document.activeElement === f) f.blur();
    });
    // clang-format on
  }
}

void WebTextField::follow() {
  EditBox* box = EditBox::getFocused();
  Director* director = Director::getInstance();
  GLView* view = director ? director->getOpenGLView() : nullptr;
  if (!box || !view) return;
  // The box's corners in the frame's pixels (origin top left).
  const Size s = box->getContentSize();
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const Vec2& corner :
       {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
    const Vec2 p = view->designToFrame(box->convertToWorldSpace(corner));
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  char place[96];
  std::snprintf(place, sizeof place, "%.1f %.1f %.1f %.1f", left, top, right, bottom);
  // clang-format off
  const int canvasPlace = EM_ASM_INT({
    var c = document.querySelector(UTF8ToString($0));
    if (!c) return 0;
    var r = c.getBoundingClientRect();
    return (Math.round(r.left) * 65536 + Math.round(r.top)) ^ (c.width * 31 + c.height);
  }, canvas_.c_str());
  // clang-format on
  std::string key = std::string(place) + " " + std::to_string(canvasPlace);
  if (key == placed_) return;
  placed_ = std::move(key);
  // clang-format off
  EM_ASM({
    var c = document.querySelector(UTF8ToString($0));
    var f = Module.ludoTextField;
    if (!c || !f || !c.width || !c.height) return;
    // Frame pixels are the canvas's drawing pixels; the page shows them at its CSS size.
    var r = c.getBoundingClientRect();
    var sx = r.width / c.width;
    var sy = r.height / c.height;
    var h = Math.max(1, ($4 - $2) * sy);
    f.style.left = (window.scrollX + r.left + $1 * sx) + 'px';
    f.style.top = (window.scrollY + r.top + $2 * sy) + 'px';
    f.style.width = Math.max(1, ($3 - $1) * sx) + 'px';
    f.style.height = h + 'px';
    // A phone zooms into a field whose text is smaller than 16 CSS pixels.
    f.style.fontSize = Math.max(16, Math.round(h * 0.6)) + 'px';
  }, canvas_.c_str(), left, top, right, bottom);
  // clang-format on
}

bool WebTextField::pageFieldHasKeys() {
  // clang-format off
  return EM_ASM_INT({
    var a = document.activeElement;
    return a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA' || a.isContentEditable) ? 1 : 0;
  });
  // clang-format on
}

}  // namespace web
}  // namespace engine

// The field's whole text after an edit; answers the text the box kept.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ludo_text_field_edit(const char* text) {
  engine::EditBox* box = engine::EditBox::getFocused();
  engine::web::kept = box ? box->replaceText(text ? text : "") : std::string(text ? text : "");
  return engine::web::kept.c_str();
}

// Enter, or the field lost the focus: the box lets go of it too.
extern "C" EMSCRIPTEN_KEEPALIVE void ludo_text_field_done() {
  if (engine::EditBox* box = engine::EditBox::getFocused()) box->closeKeyboard();
}
