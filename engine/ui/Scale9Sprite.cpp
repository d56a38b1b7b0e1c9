// Scale9Sprite: see Scale9Sprite.h.
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
  if (!texture) return nullptr;
  return createWithTexture(texture, Rect(0, 0, static_cast<float>(texture->getWidth()),
                                         static_cast<float>(texture->getHeight())));
}

// The insets are applied after creation, so a missing picture still gives null.
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  Scale9Sprite* sprite = create(file);
  if (sprite) sprite->setCapInsets(capInsets);
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& textureRect) {
  auto* sprite = new Scale9Sprite();
  if (!sprite->initWithTexture(texture, textureRect)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!Node::init() || !texture) return false;
  texture_ = texture;
  // Retained here and released in the destructor; the pointer stays null when initialisation fails
  // earlier, which the destructor allows for.
  texture_->retain();
  rect_ = rect;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(rect.size);
  return true;
}

Scale9Sprite::~Scale9Sprite() {
  if (texture_) texture_->release();
}

// The insets are stored as given and fitted to the picture only when read. A width or height of
// zero or less brings back the cut in thirds.
void Scale9Sprite::setCapInsets(const Rect& insets) {
  insets_ = insets;
  hasInsets_ = insets.size.width > 0 && insets.size.height > 0;
}

Rect Scale9Sprite::getCapInsets() const {
  const float w = rect_.size.width, h = rect_.size.height;
  if (!hasInsets_) return Rect(w / 3, h / 3, w / 3, h / 3);
  // A rectangle that reaches outside the picture is pulled back inside it.
  const float x = std::clamp(insets_.origin.x, 0.0f, w);
  const float y = std::clamp(insets_.origin.y, 0.0f, h);
  // The size is limited by what remains after the origin: in a picture 30 wide, an inset at x 20
  // with width 20 becomes 10 wide.
  return Rect(x, y, std::clamp(insets_.size.width, 0.0f, w - x),
              std::clamp(insets_.size.height, 0.0f, h - y));
}

// Fills all nine entries, so the caller must supply room for nine. Index row * 3 + col puts the
// bottom left at 0, the centre at 4 and the top right at 8.
void Scale9Sprite::slices(Slice out[9]) const {
  const Rect cap = getCapInsets();
  const float tw = rect_.size.width, th = rect_.size.height;
  // Source columns and rows in texture pixels; the cap's y is measured from the picture's top.
  const float sx[4] = {0, cap.origin.x, cap.origin.x + cap.size.width, tw};
  const float syTop[4] = {0, cap.origin.y, cap.origin.y + cap.size.height, th};
  const Size size = getContentSize();
  // Corners start at their texture size. A picture 30 wide cut in thirds and shown 100 wide gets
  // columns of 10, 80 and 10.
  float left = sx[1], right = tw - sx[2];
  float top = syTop[1], bottom = th - syTop[2];
  // A box smaller than its corners shrinks the corners in proportion.
  if (left + right > size.width && left + right > 0) {
    // With corners of 10 and 10 in a box 12 wide, k is 0.6: both become 6 and the middle column
    // gets width 0 rather than a negative one.
    const float k = size.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > size.height && top + bottom > 0) {
    const float k = size.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float dx[4] = {0, left, size.width - right, size.width};
  // Destination y grows upwards while the source rows count down from the top, so the bottom
  // corner height comes first here.
  const float dy[4] = {0, bottom, size.height - top, size.height};  // bottom row first
  for (int row = 0; row < 3; ++row) {
    // Destination row 0 is the bottom, whose source is the picture's last row band.
    const int srcRow = 2 - row;
    for (int col = 0; col < 3; ++col) {
      Slice& s = out[row * 3 + col];
      s.dest = Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
      // The slice offsets are relative to the picture, so the origin of its rectangle is added to
      // reach texture coordinates.
      s.source = Rect(rect_.origin.x + sx[col], rect_.origin.y + syTop[srcRow],
                      sx[col + 1] - sx[col], syTop[srcRow + 1] - syTop[srcRow]);
    }
  }
}

}  // namespace engine
