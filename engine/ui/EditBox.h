// EditBox: a one-line text field on a nine-slice background. A tap on it takes the keyboard
// focus (the host then feeds typed UTF-8 text to insertText and Backspace to deleteBackward);
// a tap elsewhere or leaving the scene drops it. The length limit counts characters, not bytes.
// A host whose platform edits text in a field of its own (the page's input element) hands the
// field's whole text to replaceText instead; the cleaning and the limit are the same.
// Depends on: engine/ui/Scale9Sprite, engine/ui/Utf8, engine/core (Label, events). Usage:
//   auto* box = EditBox::create(Size(550, 65), Scale9Sprite::create("name-plate.png"));
//   box->setFont("ARLRDBD.TTF", 45); box->setMaxLength(15); box->getText();
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/NodeTouch.h"

namespace engine {

class Label;
class Scale9Sprite;

class EditBox : public Node {
 public:
  static EditBox* create(const Size& size, Scale9Sprite* background);
  static EditBox* create(const Size& size, const std::string& backgroundFile);
  ~EditBox() override;

  void setText(const std::string& text);  // cut to the maximum length
  const std::string& getText() const { return text_; }
  void setFont(const std::string& fontFile, int size);
  void setFontColor(const Color3B& color);
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceholderFont(const std::string& fontFile, int size);
  void setPlaceholderFontColor(const Color3B& color);
  // 0 or less: no limit.
  void setMaxLength(int characters);
  int getMaxLength() const { return maxLength_; }
  void setTextChangedCallback(std::function<void(const std::string&)> callback) {
    changed_ = std::move(callback);
  }

  // Keyboard focus. Only one box has it at a time.
  void openKeyboard();
  void closeKeyboard();
  bool hasFocus() const { return focused_ == this; }
  static EditBox* getFocused() { return focused_; }
  // The host's text input: called with true when a box takes the focus, false when none has it.
  static void setKeyboardHook(std::function<void(bool)> hook);

  // Typed text (UTF-8): control characters are dropped, and what does not fit is cut at a
  // character boundary.
  void insertText(const std::string& utf8);
  void deleteBackward();
  // The whole text at once, as a platform's own text field holds it (the page's input element,
  // where the soft keyboard, composition and paste edit it): cleaned and cut as typed text is.
  // The changed callback runs when the box's text changes. Returns the text the box kept.
  const std::string& replaceText(const std::string& utf8);

  Label* getLabel() const { return label_; }
  Scale9Sprite* getBackground() const { return background_; }

  void onEnter() override;
  void onExit() override;

 private:
  bool initWithBackground(const Size& size, Scale9Sprite* background);
  void refresh();
  // `typed` cleaned of control characters and cut to what fits after `kept` characters.
  std::string fitted(const std::string& typed, size_t kept) const;
  bool containsWorldPoint(const Vec2& worldPoint) const;
  Scale9Sprite* background_ = nullptr;
  Label* label_ = nullptr;
  // Does not swallow: a tap on the box still reaches what lies below it.
  NodeTouchListener touch_{false};
  std::string text_, placeholder_;
  std::string fontFile_, placeholderFontFile_;
  int fontSize_ = 20, placeholderFontSize_ = 20;
  Color3B fontColor_{255, 255, 255}, placeholderColor_{160, 160, 160};
  int maxLength_ = 0;
  std::function<void(const std::string&)> changed_;
  static EditBox* focused_;
};

}  // namespace engine
