// Clipboard: a text the game hands to the system's clipboard (a room's code). The host decides
// how (SDL's clipboard on the desktop, the browser's in the page) by installing a hook once;
// without one nothing is copied and copyText says so.
// Depends on: nothing. Usage: `if (!engine::copyText(code)) showMessage(...)`.
#pragma once

#include <functional>
#include <string>

namespace engine {

// The host's clipboard: true when the text went onto it (null: none).
void setClipboardHook(std::function<bool(const std::string&)> hook);
// Puts the text on the clipboard; false when there is none or it refused.
bool copyText(const std::string& text);

}  // namespace engine
