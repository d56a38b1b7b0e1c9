// SdlMessageBox: see SdlMessageBox.h.
#include "engine/sdl/SdlMessageBox.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace sdl {

// Shows the text in SDL's information box over parent_, and logs title and text instead when SDL
// reports a failure.
void SdlMessageBox::show(const std::string& text, const std::string& title) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent_) !=
      0) {
    log("%s: %s", title.c_str(), text.c_str());
  }
}

}  // namespace sdl
}  // namespace engine
