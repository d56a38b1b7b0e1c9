// Fitting one line into its room: a table of the longest wide names (15 characters, the name
// box's limit: wide Latin capitals, Cyrillic, accented and CJK text of two and three bytes a
// character, spaces before the cut) against the rooms the game gives them, measured with a
// width per character (CJK and "W" twice an "i"). Every result fits, keeps the largest size it
// can, and is a whole-character prefix of the name followed by "…" only when cut.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/FitText.h"
#include "engine/ui/Utf8.h"

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

// Font units per character at size 1: narrow 0.3, wide 0.9, CJK 1.0, others 0.6.
float measure(const std::string& text, float size) {
  float w = 0;
  for (size_t i = 0; i < text.size(); i += engine::utf8::charLength(text, i)) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = engine::utf8::charLength(text, i);
    w += n == 3 ? 1.0f : (c == 'W' || c == 'M') ? 0.9f : (c == 'i' || c == 'l') ? 0.3f : 0.6f;
  }
  return w * size;
}

TEST(FitText, LongestWideNamesFitEveryRoomAtTheLargestSizeThatFits) {
  struct Case {
    const char* where;
    std::string name;
    float size, smallest, room;
    float wantSize;
    bool cut;
  };
  const Case cases[] = {
      {"short name, board plate", "Ana", 25, 16, 180, 25, false},
      {"shrinks only, board plate", "Mariana Silvas", 25, 16, 180, 23, false},
      {"15 wide, board plate", "WWWWWWWWWWWWWWW", 25, 16, 180, 16, true},
      {"15 wide, plate beside an avatar", "MMMMMMMMMMMMMMM", 25, 16, 140, 16, true},
      {"15 Cyrillic, search frame", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", 40, 20, 267, 29, false},
      {"15 CJK, search frame", "漢字漢字漢字漢字漢字漢字漢字漢", 40, 20, 267, 20, true},
      {"15 CJK, winners list", "漢字漢字漢字漢字漢字漢字漢字漢", 25, 14, 190, 14, true},
      {"accents, winners list", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", 25, 14, 190, 21, false},
      {"space at the cut", "WWWW WWWW WWWWW", 25, 16, 130, 16, true},
      {"no room at all", "WWWWWWWWWWWWWWW", 25, 16, 1, 16, true},
  };
  for (const Case& c : cases) {
    const engine::FittedText f = engine::fitLine(c.name, c.size, c.smallest, c.room, measure);
    EXPECT_LE(measure(f.text, f.size), c.room) << c.where;
    EXPECT_FLOAT_EQ(f.size, c.wantSize) << c.where;
    const bool cut = f.text != c.name;
    EXPECT_EQ(cut, c.cut) << c.where << ": " << f.text;
    if (!cut) continue;
    if (c.room < measure(kEllipsis, c.smallest)) {  // not even the ellipsis fits
      EXPECT_EQ(f.text, "") << c.where;
      continue;
    }
    // A whole-character prefix, without a space before the ellipsis.
    ASSERT_GE(f.text.size(), kEllipsis.size()) << c.where;
    const std::string kept = f.text.substr(0, f.text.size() - kEllipsis.size());
    EXPECT_EQ(f.text.substr(kept.size()), kEllipsis) << c.where;
    EXPECT_EQ(c.name.compare(0, kept.size(), kept), 0) << c.where;
    EXPECT_EQ(engine::utf8::prefix(c.name, engine::utf8::length(kept)), kept) << c.where;
    if (!kept.empty()) EXPECT_NE(kept.back(), ' ') << c.where;
  }
}

TEST(FitText, TheFreeStretchBesideWhatCoversARoom) {
  const engine::Span plate{33, 267};
  // An avatar over the plate's right end leaves the left; over its left end, the right.
  const engine::Span right = engine::freeSpan(plate, {219, 302}, 4);
  EXPECT_FLOAT_EQ(right.from, 33);
  EXPECT_FLOAT_EQ(right.to, 215);
  const engine::Span left = engine::freeSpan(plate, {-2, 81}, 4);
  EXPECT_FLOAT_EQ(left.from, 85);
  EXPECT_FLOAT_EQ(left.to, 267);
  // Clear of the plate: all of it.
  EXPECT_FLOAT_EQ(engine::freeSpan(plate, {280, 360}, 4).width(), 234);
}

}  // namespace
