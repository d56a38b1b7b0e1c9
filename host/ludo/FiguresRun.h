// FiguresRun: the desktop program's --figures run, what a player feels, measured. A scripted
// tour in fixed 1/60 s frames of game time, each drawn and shown as fast as it can be: the splash,
// the main menu, the guest profile, the setup screen with its list dragged up and down, a match of
// computer seats, its winners list with the sparkles, replays from there and now and then the
// way back through the menus. One line per frame goes to the file:
//   frame <n> <game s> <screen> <step us> <main-thread us> <process us> <resident kB>
//         <kB of pictures and texts the renderer holds in the driver>
// CPU times of the frame: the step (the game and its drawing calls) on the game's thread, the
// whole frame with the swap that shows it on that thread, and the whole frame over every thread
// of the process (a software renderer rasterises on threads of its own).
// and a few lines of start-up times since launch (the LUDO_LAUNCH_NS environment variable, the
// launcher's CLOCK_REALTIME in nanoseconds, else the process's start from /proc):
//   first-frame <ms>      the splash's first frame shown
//   menu-input <ms> <game s>   the frame step that built the main menu, whose buttons take
//                              input from the next event on
// Depends on: engine core, engine/sdl SdlWindow, GameController, GamePlay, ScrollView.
// Usage: return runFigures(file, seconds, director, window);
#pragma once

#include <string>

namespace engine {
class Director;
namespace sdl {
class SdlWindow;
}
}  // namespace engine

namespace ludo_host {

// Runs the tour for `gameSeconds` of game time after the launch; 0 when the file was written,
// 1 when it cannot be.
int runFigures(const std::string& file, double gameSeconds, engine::Director& director,
               engine::sdl::SdlWindow& window);

}  // namespace ludo_host
