// LiveRegion: the page's voice for a screen reader. A visually hidden element with role
// "status" and aria-live "polite" holds what the game last announced: the sentences said
// during one frame replace the text at the frame's end (a screen reader reads each new text
// when it is idle). The canvas gets the role "application" (it takes the keys itself) and, as
// its label, the element the keyboard focuses.
// Depends on emscripten. Usage:
//   LiveRegion live("#canvas"); live.say("Main menu."); live.label("Play, button");
//   live.flush();  // once a frame
#pragma once

#include <string>

namespace engine {
namespace web {

class LiveRegion {
 public:
  explicit LiveRegion(const char* canvasSelector);
  void say(const std::string& sentence);
  void label(const std::string& focused);
  void flush();

 private:
  std::string canvas_;
  std::string pending_;
};

}  // namespace web
}  // namespace engine
