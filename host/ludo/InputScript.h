// InputScript: the scripted input of the desktop program (--input FILE). Plain text, one step a
// line, times in seconds of game time that never decrease; '#' starts a comment:
//   T tap X Y | T down X Y | T move X Y | T up X Y    mouse, in window pixels from the top left
//   T key back|backspace|enter                          a key pressed and released
//   T key tab|shift-tab|left|right|up|down|space|1..4   (the keyboard player's keys)
//   T text "UTF-8 text"                                 typed text (\" and \\ inside the quotes)
//   T network on|off                                    what the network check answers from now on
//   T shot FILE                                         a PNG of the frame drawn at T
//   T size W H                                          the window resized to W x H pixels
//   T key f11|alt-enter                                 fullscreen on or off
//   T key NAME,NAME,... [every S until T2]              several keys, one after the other
//   T stop-after-match                                  from T on, the run ends 5 s after an
//                                                       online room's match has ended
//   T clipboard                                         the clipboard's text, read back as a
//                                                       log line
// Parsing only: nothing runs and no file but the script is read.
// Depends on: nothing. Usage:
//   std::vector<InputStep> steps; std::string error;
//   if (!parseInputScript(text, &steps, &error)) { fprintf(stderr, "%s\n", error.c_str()); }
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ludo_host {

struct InputStep {
  enum class Kind {
    Tap,
    Down,
    Move,
    Up,
    Key,
    Text,
    Network,
    Shot,
    Size,
    StopAfterMatch,
    Clipboard
  };
  enum class Key {
    Back,
    Backspace,
    Enter,
    Tab,
    ShiftTab,
    Left,
    Right,
    Up,
    Down,
    Space,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    F11,
    AltEnter
  };
  double time = 0.0;  // seconds of game time
  Kind kind = Kind::Tap;
  int x = 0, y = 0;  // Tap, Down, Move, Up; Size: the window's width and height
  Key key = Key::Back;
  std::string text;  // Text: the text; Shot: the file name
  bool on = false;   // Network
  int line = 0;      // where the step was written
};

// The longest time a step may name, in seconds (one day, as --after).
constexpr double kMaxScriptSeconds = 24 * 3600.0;
// The largest window coordinate a step may name.
constexpr int kMaxScriptCoordinate = 8192;

// Every step of the script, in order. false with "line N: reason" for the first bad line; `out`
// is then left alone.
bool parseInputScript(const std::string& text, std::vector<InputStep>* out, std::string* error);

// The largest script a file may hold (a long scripted tour is a few hundred KiB).
constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Reads the file and parses it; a file that cannot be read, is not a regular file or is larger
// than kMaxScriptBytes is an error naming it.
bool loadInputScript(const std::string& path, std::vector<InputStep>* out, std::string* error);

// The text --help prints about the script.
std::string inputScriptUsage();

}  // namespace ludo_host
