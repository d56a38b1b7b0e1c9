// EditBox: see EditBox.h.
#include "engine/ui/EditBox.h"

#include "engine/core/EventListener.h"
#include "engine/core/Label.h"
#include "engine/core/Touch.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Utf8.h"

namespace engine {

// The one box that has the keyboard, shared by all boxes and null when none has it; the pointer
// does not own the box. openKeyboard, closeKeyboard and the destructor change it, and refresh
// reads it to decide on the caret.
EditBox* EditBox::focused_ = nullptr;

namespace {
std::function<void(bool)>& keyboardHook() {
  static std::function<void(bool)> hook;
  return hook;
}
constexpr float kTextInset = 16.0f;  // the text starts this far inside the background
}  // namespace

void EditBox::setKeyboardHook(std::function<void(bool)> hook) { keyboardHook() = std::move(hook); }

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  auto* box = new EditBox();
  if (!box->initWithBackground(size, background)) {
    delete box;
    return nullptr;
  }
  box->autorelease();
  return box;
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
  return create(size, Scale9Sprite::create(backgroundFile));
}

bool EditBox::initWithBackground(const Size& size, Scale9Sprite* background) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(size);
  if (background) {
    background_ = background;
    background_->setContentSize(size);
    background_->setPosition(size.width / 2, size.height / 2);
    addChild(background_, 0);
  }
  // The text shows only inside the box: a long name slides left so its end (and the caret)
  // stays in view, as in any text field.
  DrawNode* window = DrawNode::create();
  if (!window) return false;
  window->drawSolidRect(Vec2(kTextInset / 2, 0), Vec2(size.width - kTextInset / 2, size.height),
                        Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(window);
  label_ = Label::createWithTTF("", "", 20, Size(), TextHAlignment::LEFT, TextVAlignment::CENTER);
  if (!clip || !label_) return false;
  // With the anchor at the left middle, the label's x is the left edge of the text, which refresh
  // counts on when it slides the label.
  label_->setAnchorPoint(Vec2(0, 0.5f));
  label_->setPosition(kTextInset, size.height / 2);
  clip->addChild(label_);
  addChild(clip, 1);
  refresh();
  // A tap that begins and ends on the box takes the focus; a touch that begins elsewhere (and
  // reaches the box's listener) drops it.
  touch_->onTouchBegan = [this](Touch* t, Event*) {
    if (containsWorldPoint(t->getLocation())) return true;
    closeKeyboard();
    return false;
  };
  touch_->onTouchEnded = [this](Touch* t, Event*) {
    if (containsWorldPoint(t->getLocation())) openKeyboard();
  };
  return true;
}

EditBox::~EditBox() {
  // Otherwise the next openKeyboard would call refresh on a destroyed box.
  if (focused_ == this) focused_ = nullptr;
}

void EditBox::setText(const std::string& text) {
  text_.clear();
  insertText(text);
  // insertText returns before its own refresh when nothing is left to add, so clearing the box
  // needs this one.
  refresh();
}

void EditBox::setFont(const std::string& fontFile, int size) {
  fontFile_ = fontFile;
  fontSize_ = size;
  // The placeholder borrows the first font set here and then keeps it; a later setFont changes
  // only the text's font.
  if (placeholderFontFile_.empty()) {
    placeholderFontFile_ = fontFile;
    placeholderFontSize_ = size;
  }
  refresh();
}

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void EditBox::setPlaceholderFont(const std::string& fontFile, int size) {
  placeholderFontFile_ = fontFile;
  placeholderFontSize_ = size;
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refresh();
}

// Zero or less means no limit. Text already too long is cut, without a call to changed_.
void EditBox::setMaxLength(int characters) {
  maxLength_ = characters;
  if (maxLength_ > 0 && utf8::length(text_) > static_cast<size_t>(maxLength_)) {
    text_ = utf8::prefix(text_, static_cast<size_t>(maxLength_));
    refresh();
  }
}

std::string EditBox::fitted(const std::string& typed, size_t kept) const {
  std::string clean;
  clean.reserve(typed.size());
  for (char c : typed) {
    // Where char is signed, the bytes of a non-ASCII character are negative and would be dropped
    // as below 0x20 without this cast.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;  // a one-line box takes no newlines, tabs or controls
    clean.push_back(c);
  }
  if (maxLength_ > 0) {
    // With a limit of 10 and 8 kept, 2 more fit. If kept ever passed the limit, the plain unsigned
    // subtraction would wrap to a huge room, hence the test.
    const size_t room = kept >= static_cast<size_t>(maxLength_) ? 0 : maxLength_ - kept;
    clean = utf8::prefix(clean, room);
  }
  return clean;
}

void EditBox::insertText(const std::string& typed) {
  const std::string clean = fitted(typed, utf8::length(text_));
  if (clean.empty()) return;
  text_ += clean;
  refresh();
  if (changed_) changed_(text_);
}

// The whole limit is available, as nothing is kept. With a limit of 3, abcd over abc is cut to
// abc, equals the present text and calls nothing; the returned text shows the caller what was
// accepted.
const std::string& EditBox::replaceText(const std::string& utf8) {
  std::string kept = fitted(utf8, 0);
  if (kept == text_) return text_;
  text_ = std::move(kept);
  refresh();
  if (changed_) changed_(text_);
  return text_;
}

void EditBox::deleteBackward() {
  if (text_.empty()) return;
  text_ = utf8::dropLast(text_);
  refresh();
  if (changed_) changed_(text_);
}

void EditBox::openKeyboard() {
  if (focused_ == this) return;
  EditBox* previous = focused_;
  // Moved before either refresh, since refresh compares focused_ with the box to place the caret.
  focused_ = this;
  if (previous) previous->refresh();
  refresh();
  if (keyboardHook()) keyboardHook()(true);
}

void EditBox::closeKeyboard() {
  // A box without the focus must not end another's: a touch outside it and onExit call this
  // whether or not it has the keyboard.
  if (focused_ != this) return;
  focused_ = nullptr;
  refresh();
  if (keyboardHook()) keyboardHook()(false);
}

void EditBox::refresh() {
  if (!label_) return;
  const bool showPlaceholder = text_.empty() && focused_ != this;
  // The caret is a bar after the text while the box has the focus.
  const std::string shown = showPlaceholder ? placeholder_ : text_ + (focused_ == this ? "|" : "");
  const std::string& font = showPlaceholder ? placeholderFontFile_ : fontFile_;
  const int size = showPlaceholder ? placeholderFontSize_ : fontSize_;
  const Color3B& colour = showPlaceholder ? placeholderColor_ : fontColor_;
  label_->setFontFile(font);
  label_->setFontSize(static_cast<float>(size));
  label_->setString(shown);
  label_->setTextColor(Color4B{colour.r, colour.g, colour.b, 255});
  const float room = getContentSize().width - 2 * kTextInset;
  const float width = label_->getContentSize().width;
  // In a box 200 wide, room is 168: text 100 wide starts at 16, text 300 wide at 16 + 168 - 300 =
  // -116, so its end stays at 184. The width is right only once font, size and string are set
  // above.
  label_->setPositionX(width > room ? kTextInset + room - width : kTextInset);
}

bool EditBox::containsWorldPoint(const Vec2& worldPoint) const {
  return isShownInTree(this) && hitsBox(this, worldPoint);
}

void EditBox::onEnter() {
  Node::onEnter();
  touch_.start(this);
}

void EditBox::onExit() {
  // Gives up the focus on the way out, so the keyboard does not stay up for a box that has left
  // the scene.
  closeKeyboard();
  touch_.stop();
  Node::onExit();
}

}  // namespace engine
