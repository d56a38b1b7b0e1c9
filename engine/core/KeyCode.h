// KeyCode: the keys the game reacts to. The device back key and Escape are the same code (6).
// Depends on: nothing. Usage: if (code == KeyCode::BACK) goBack();
#pragma once

namespace engine {

enum class KeyCode : int {
  NONE = 0,
  ESCAPE = 6,
  BACK = 6,
  BACKSPACE = 7,
  TAB = 8,
  ENTER = 9,
  SPACE = 10,
  LEFT_ARROW = 11,
  RIGHT_ARROW = 12,
  UP_ARROW = 13,
  DOWN_ARROW = 14,
  MENU = 15,
  DELETE_KEY = 16,
  HOME = 17,
  END = 18,
  BACK_TAB = 19,  // Tab with Shift held
  DIGIT_1 = 21,   // the digit keys 1 to 9 are DIGIT_1 + 0 .. 8
  DIGIT_9 = 29,
  OTHER = 99,
};

}  // namespace engine
