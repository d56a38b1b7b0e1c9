// SdlMessageBox: the native alert on the desktop, SDL's simple message box over the window.
// Depends on: SDL2, engine/core (MessageBox, log). Usage: director->setMessageBox(&box);
#pragma once

#include "engine/core/MessageBox.h"

struct SDL_Window;

namespace engine {
namespace sdl {

class SdlMessageBox : public MessageBox {
 public:
  explicit SdlMessageBox(SDL_Window* parent) : parent_(parent) {}
  // Blocks until the player closes it, as a native alert does; logs when no dialog can open.
  void show(const std::string& text, const std::string& title) override;

 private:
  SDL_Window* parent_;
};

}  // namespace sdl
}  // namespace engine
