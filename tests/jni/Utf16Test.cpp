// The JNI helper's text conversion, UTF-8 <-> UTF-16, without a VM.
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/JniHelper.h"

using engine::JniHelper;

namespace {

// Checks the text conversion with tables of matching UTF-8 and UTF-16 strings, one table per
// direction, and then the helper's behaviour in a process without a Java VM. Malformed input must
// turn into U+FFFD while the valid text around it survives.
struct Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(JniUtf16, Utf8ToUtf16) {
  // Some literals are split because a hex escape would swallow a following letter such as B or a.
  // A broken sequence gives one U+FFFD, not one per byte: E2 82 at the end becomes a single mark.
  const Case cases[] = {
      {"ascii", "Ludo 6", u"Ludo 6"},
      {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
      {"emoji is a surrogate pair",
       "A\xF0\x9F\x98\x80"
       "B",
       u"A\U0001F600B"},
      {"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"truncated sequence", "a\xE2\x82", u"a\uFFFD"},
      {"overlong slash is not a slash", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"invalid lead byte",
       "\xFF"
       "a",
       u"\uFFFDa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JniHelper::utf8ToUtf16(c.utf8), c.utf16) << c.name;
  }
}

TEST(JniUtf16, Utf16ToUtf8) {
  const Case cases[] = {
      {"ascii", "Ludo", u"Ludo"},
      {"emoji pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"lone high surrogate", "\xEF\xBF\xBDx", std::u16string{0xD83D, u'x'}},
      {"lone low surrogate at end", "x\xEF\xBF\xBD", std::u16string{u'x', 0xDE00}},
      {"reversed pair", "\xEF\xBF\xBD\xEF\xBF\xBD", std::u16string{0xDE00, 0xD83D}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JniHelper::utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8) << c.name;
  }
}

TEST(JniUtf16, NoVmMeansNoEnvironmentAndNoLookup) {
  ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
  EXPECT_EQ(JniHelper::getEnv(), nullptr);
  EXPECT_FALSE(JniHelper::callStaticVoidMethod("org/ludo/game/HostActivity", "loadAd", "(I)V", 1));
  // Prefilled to show that a failed call leaves the caller's string untouched.
  std::string out = "unchanged";
  EXPECT_FALSE(JniHelper::callStaticStringMethod("org/ludo/game/HostActivity", "getVersion", out));
  EXPECT_EQ(out, "unchanged");
}

}  // namespace
