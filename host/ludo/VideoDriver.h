// VideoDriver: whether the window the game opened can be seen. SDL falls back to drivers that
// draw into memory only ("offscreen", "dummy") when there is no display; a person who started
// the game would then wait on a window that never appears, so the game refuses such a driver
// unless it was asked for by name (SDL_VIDEODRIVER=offscreen for a screenshot run without a
// display).
// Depends on: nothing. Usage:
//   if (isUnseenFallback(SDL_GetCurrentVideoDriver(), getenv("SDL_VIDEODRIVER"))) refuse();
#pragma once

namespace ludo_host {

// True when `current` draws nothing anyone sees and `asked` (the SDL_VIDEODRIVER variable: a
// driver name or a comma-separated list of them, or null) does not name it.
bool isUnseenFallback(const char* current, const char* asked);

}  // namespace ludo_host
