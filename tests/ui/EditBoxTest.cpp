// The edit box headless: focus by tapping, typed text cut at the limit in characters, damaged
// or control input, deleting whole characters, and the focus dropped when the box goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Utf8.h"

using engine::EditBox;
using engine::Vec2;

// Puts one edit box into a running scene and drives it in two ways: taps go through the event
// dispatcher, while text is set, inserted and deleted by direct calls. Each keyboard request is
// recorded in order, so a test can check both the focus and what the platform keyboard was told.
// Focus and the keyboard hook are static state of EditBox, shared beyond a single box, so each
// test has to leave the hook cleared. The last test checks the UTF-8 helpers without a scene.
class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    host_.director().runWithScene(scene_);
    box_ = EditBox::create(engine::Size(550, 65), nullptr);
    box_->setPosition(384, 300);  // spans x 109..659, y 267.5..332.5
    box_->setFont("ARLRDBD.TTF", 45);
    box_->setPlaceHolder("Enter Your Name");
    box_->setMaxLength(15);
    scene_->addChild(box_);
    EditBox::setKeyboardHook([this](bool on) { keyboard_.push_back(on); });
  }
  // The hook's lambda holds this fixture, and keyboard_ is destroyed before host_. Clearing the
  // hook first keeps a focus change during teardown from writing to a dead vector.
  void TearDown() override { EditBox::setKeyboardHook(nullptr); }
  void tap(float x, float y) { host_.director().getEventDispatcher()->dispatchTap(Vec2(x, y)); }

  engine::HeadlessHost host_;
  engine::Scene* scene_ = nullptr;
  EditBox* box_ = nullptr;
  std::vector<bool> keyboard_;
};

TEST_F(EditBoxTest, TapOnTheBoxTakesTheFocusAndTapElsewhereDropsIt) {
  EXPECT_EQ(box_->getLabel()->getString(), "Enter Your Name");
  tap(384, 300);
  EXPECT_TRUE(box_->hasFocus());
  // The whole history is compared, so a repeated keyboard request would fail as well as a missing
  // one.
  EXPECT_EQ(keyboard_, std::vector<bool>({true}));
  tap(384, 800);
  EXPECT_FALSE(box_->hasFocus());
  EXPECT_EQ(keyboard_, std::vector<bool>({true, false}));
  EXPECT_EQ(box_->getLabel()->getString(), "Enter Your Name");
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"Ana", "Ana"},
      {"0123456789abcdefgh", "0123456789abcde"},
      // 16 two-byte letters: 15 are kept, 30 bytes.
      {"ééééééééééééééééé", "ééééééééééééééé"},
      // Emoji are four bytes each and count one.
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
      // Newlines, tabs and other control characters never enter a one-line box.
      {"Ro\nb\tin\x7f", "Robin"},
  };
  for (const Case& c : cases) {
    // insertText adds to what is already there, so each case has to start from an empty box.
    box_->setText("");
    box_->insertText(c.typed);
    EXPECT_EQ(box_->getText(), c.kept) << c.typed;
    EXPECT_LE(engine::utf8::length(box_->getText()), 15u);
  }
  // Typing goes on where it stopped and stops at the limit.
  box_->setText("Anna");
  // Four characters are present and 14 arrive, but only 11 fit under the limit of 15, so "-Jo" is
  // dropped.
  box_->insertText("belle-Marie-Jo");
  EXPECT_EQ(box_->getText(), "Annabelle-Marie");
}

// The text is four characters but nine bytes: the first deletion takes the emoji's four bytes, the
// second the two bytes of the accented letter. The fifth call meets an empty box.
TEST_F(EditBoxTest, BackspaceRemovesWholeCharacters) {
  box_->setText("Zoë😀");
  box_->deleteBackward();
  EXPECT_EQ(box_->getText(), "Zoë");
  box_->deleteBackward();
  EXPECT_EQ(box_->getText(), "Zo");
  box_->deleteBackward();
  box_->deleteBackward();
  box_->deleteBackward();  // nothing left: no harm
  EXPECT_EQ(box_->getText(), "");
}

// The page hands the box its input element's whole text after each edit (a key, a finished
// composition, a paste, a deletion anywhere): the box keeps what it would have kept typed, and
// says so only when its text changes.
TEST_F(EditBoxTest, AFieldsWholeTextIsCleanedAndCutAsTypedText) {
  std::vector<std::string> heard;
  box_->setTextChangedCallback([&heard](const std::string& t) { heard.push_back(t); });
  struct Case {
    const char* field;
    const char* kept;
  };
  const Case cases[] = {
      {"A", "A"},
      {"Ana", "Ana"},
      {"Ana", "Ana"},  // the same text again (a composition ended): no change
      {"Aa", "Aa"},    // a letter deleted in the middle
      {"Zoë 😀😀😀😀😀😀😀😀😀😀😀😀", "Zoë 😀😀😀😀😀😀😀😀😀😀😀"},  // 15 characters kept
      {"Ro\nb\tin", "Robin"},                   // a paste of several lines
      {"", ""},
  };
  std::vector<std::string> changes;
  std::string last;
  for (const Case& c : cases) {
    EXPECT_EQ(box_->replaceText(c.field), c.kept) << c.field;
    EXPECT_EQ(box_->getText(), c.kept);
    if (last != c.kept) changes.push_back(c.kept);
    last = c.kept;
  }
  EXPECT_EQ(heard, changes);
  EXPECT_EQ(box_->getLabel()->getString(), "Enter Your Name");  // empty and unfocused again
}

TEST_F(EditBoxTest, SetTextIsCutAndDamagedBytesCountAsCharacters) {
  // The std::string keeps the two literals apart, since a hex escape would otherwise swallow the
  // letters after it. Two damaged bytes and 17 letters make 19 characters, so 13 letters survive
  // the cut, and the damaged bytes stay unchanged.
  box_->setText(std::string("\xff\xfe") + "abcdefghijklmnopq");
  EXPECT_EQ(engine::utf8::length(box_->getText()), 15u);
  EXPECT_EQ(box_->getText().substr(0, 2), "\xff\xfe");
}

TEST_F(EditBoxTest, ATapOnTheBoxStillReachesTheSceneBelowIt) {
  int heard = 0;
  auto* below = engine::EventListenerTouchAllAtOnce::create();
  below->onTouchesBegan = [&heard](const std::vector<engine::Touch*>&, engine::Event*) { ++heard; };
  // The listener belongs to the scene, the box's parent, so it hears the tap only if the box does
  // not swallow it.
  host_.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene_);
  tap(384, 300);
  EXPECT_TRUE(box_->hasFocus());
  EXPECT_EQ(heard, 1);
}

TEST_F(EditBoxTest, FocusEndsWhenTheBoxLeavesTheSceneAndATapTakesItAgainOnceBack) {
  tap(384, 300);
  ASSERT_EQ(EditBox::getFocused(), box_);
  // The scene's reference goes with removeFromParent, so this one keeps the box alive until the
  // scene holds it again.
  box_->retain();
  box_->removeFromParent();
  host_.stepSeconds(1.0 / 60);
  EXPECT_EQ(EditBox::getFocused(), nullptr);
  EXPECT_EQ(keyboard_.back(), false);
  tap(384, 300);  // off the screen the box hears nothing
  EXPECT_EQ(EditBox::getFocused(), nullptr);
  scene_->addChild(box_);
  box_->release();
  tap(384, 300);
  EXPECT_TRUE(box_->hasFocus());
}

TEST_F(EditBoxTest, LongTextSlidesLeftSoItsEndStaysInTheBox) {
  box_->setFont("ARLRDBD.TTF", 80);
  box_->setText("Ana");
  const float start = box_->getLabel()->getPositionX();
  box_->setText("WWWWWWWWWWWWWWW");
  engine::Label* label = box_->getLabel();
  ASSERT_GT(label->getContentSize().width, 550) << "the text is wider than the box";
  EXPECT_LT(label->getPositionX(), start);
  // The gap on the right must equal the gap the short text had on the left: the label's right edge
  // lands at 550 - start.
  EXPECT_NEAR(label->getPositionX() + label->getContentSize().width, 550 - start, 0.5);
  box_->setText("Ana");
  EXPECT_FLOAT_EQ(label->getPositionX(), start);
}

TEST(Utf8, LengthPrefixAndDropLastHandleBrokenSequences) {
  EXPECT_EQ(engine::utf8::length(""), 0u);
  EXPECT_EQ(engine::utf8::length("a\xc3"), 2u);     // lead byte cut short
  EXPECT_EQ(engine::utf8::length("\x80\x80"), 2u);  // stray continuation bytes
  EXPECT_EQ(engine::utf8::prefix("añb", 2), "añ");
  // Each byte of a broken sequence is a character of its own, so only the final byte goes, not the
  // whole unfinished sequence.
  EXPECT_EQ(engine::utf8::dropLast("a\xe2\x82"), "a\xe2");
}
