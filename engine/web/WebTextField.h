// WebTextField: the page's own text field standing in for the focused edit box. Phones open
// their soft keyboard only for an editable element, and an input method's composition sends no
// usable key presses, so when a box takes the focus the page focuses a real <input>, visually
// hidden and placed over the box (the browser then brings the box into view above the
// keyboard). The field's whole text goes to the box after every edit (typing, a finished
// composition, paste, deletion) and the box's kept text comes back, so the limit and the cleaning
// are the edit box's own; during a composition the box shows the text as it grows. Enter or the
// field losing the focus ends the editing, and the box losing the focus (a tap elsewhere, the
// screen going) takes it from the field.
// Depends on: engine/core (Director, GLView), engine/ui (EditBox), emscripten. Usage:
//   WebTextField field("#canvas");  // installs the edit box's keyboard hook until destroyed
//   field.follow();                 // each frame: keeps the field over the box
#pragma once

#include <string>

namespace engine {
namespace web {

class WebTextField {
 public:
  explicit WebTextField(const std::string& canvasSelector);
  ~WebTextField();
  WebTextField(const WebTextField&) = delete;
  WebTextField& operator=(const WebTextField&) = delete;

  // Moves the field over the focused box when the box or the canvas has moved.
  void follow();

  // Whether an editable element of the page has the keyboard (its keys are then its own).
  static bool pageFieldHasKeys();

 private:
  void open(bool on);
  std::string canvas_;
  std::string placed_;  // the field's last placement, so an unmoved box costs no style change
};

}  // namespace web
}  // namespace engine
