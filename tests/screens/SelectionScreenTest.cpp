// The guest profile screen: its layout at another window size, the avatar picker (opening at
// the stored avatar, round from 6 to 1, stored at every step), the name box with names of
// several-byte characters, confirm and the back key.
#include "engine/ui/EditBox.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Tests call loadStore() and open() separately, so a test can write store keys before the load or
// change controller fields after it. open() goes through the controller's scene change rather than
// building the screen itself, so the running layer it returns is the one taps and keys reach.
class SelectionScreenTest : public ScreenFixture {
 protected:
  SelectionScreen* open() {
    gc->createScene(2, 0, 0);
    return runningLayer<SelectionScreen>();
  }
};

TEST_F(SelectionScreenTest, LayoutFollowsTheVisibleSize) {
  loadStore();
  SelectionScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  struct Row {
    const char* name;
    const char* picture;
    float x, y, scaleX, scaleY;
  };
  // W = 768, H = 1280.
  const Row rows[] = {
      {"background", "BG_2.jpg", 384, 640, 1, 1},
      {"title", "main-text.png", 384, 1280 / 1.2f, 0.75f, 0.75f},
      {"board", "main-board.png", 384, 590, 1, 1.2f},
      {"avatarFrame", "searchBox.png", 384, 590, 0.5f, 0.5f},
      {"previous", "nxt_prv_btn.png", 314, 590, 1, 1},
      {"next", "nxt_prv_btn.png", 454, 590, 1, 1},
      {"ok", "ok.png", 384, 240, 1, 1},
  };
  // The arrows sit 70 to each side of the frame's centre: 384 - 70 = 314 and 384 + 70 = 454. The
  // position check allows 1e-3 because 1280 / 1.2 has no exact float value.
  for (const Row& r : rows) {
    engine::Node* node = find(r.name);
    ASSERT_NE(node, nullptr) << r.name;
    EXPECT_TRUE(shows(node, r.picture)) << r.name;
    EXPECT_TRUE(node->getPosition().equals(engine::Vec2(r.x, r.y), 1e-3f)) << r.name;
    EXPECT_FLOAT_EQ(node->getScaleX(), r.scaleX) << r.name;
    EXPECT_FLOAT_EQ(node->getScaleY(), r.scaleY) << r.name;
  }
  EXPECT_EQ(find("previous")->getTag(), -1);
  EXPECT_EQ(find("next")->getTag(), 1);
  EXPECT_EQ(pressedImage(find("previous"))->getOpacity(), 150);
  EXPECT_EQ(pressedImage(find("next"))->getOpacity(), 150);
  // Both arrows use the same picture, so the flip is what makes one of them point the other way.
  // It has to be set on the normal and the pressed image alike, or the arrow would turn round
  // while held.
  EXPECT_FALSE(pressedImage(find("previous"))->isFlippedX());
  EXPECT_TRUE(pressedImage(find("next"))->isFlippedX());
  auto* next = static_cast<engine::MenuItemImage*>(find("next"));
  EXPECT_TRUE(static_cast<engine::Sprite*>(next->getNormalImage())->isFlippedX());

  // The avatar is the frame's child, in its middle, stretched upright only.
  engine::Sprite* avatar = screen->getAvatarIcon();
  // The avatar's position is in the frame's own coordinates, hence half the frame's content size
  // and not 384, 590. Its scale comes on top of the frame's 0.5, so it appears at 0.5 by 0.6.
  engine::Node* frame = find("avatarFrame");
  EXPECT_EQ(avatar->getParent(), frame);
  EXPECT_TRUE(avatar->getPosition().equals(
      engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2)));
  EXPECT_FLOAT_EQ(avatar->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(avatar->getScaleY(), 1.2f);
  EXPECT_TRUE(shows(avatar, "player_ico_1.png"));

  engine::EditBox* box = screen->getNameBox();
  EXPECT_TRUE(box->getPosition().equals(engine::Vec2(384, 440)));
  EXPECT_FLOAT_EQ(box->getContentSize().width, 550);
  EXPECT_FLOAT_EQ(box->getContentSize().height, 65);
  EXPECT_EQ(box->getMaxLength(), 15);
  EXPECT_EQ(box->getPlaceHolder(), "Enter Your Name");
  EXPECT_EQ(box->getText(), "");
}

// The opening text comes from "user_name", while confirming writes "guestName". The key has to be
// set before loadStore().
TEST_F(SelectionScreenTest, NameBoxStartsFromTheStoredUserName) {
  store().setStringForKey("user_name", "Zoë");
  loadStore();
  EXPECT_EQ(open()->getNameBox()->getText(), "Zoë");
}

// No loadStore() here: each case changes the key and reopens the screen, so opening alone must
// pick up the stored value. A missing key, text that is no number, and numbers outside 1 to 6 all
// give avatar 1.
TEST_F(SelectionScreenTest, PickerOpensAtTheStoredAvatarAndARangeCheckedOne) {
  struct Case {
    const char* stored;  // null: no key
    int shown;
  };
  for (const Case c :
       {Case{nullptr, 1}, Case{"4", 4}, Case{"6", 6}, Case{"9", 1}, Case{"0", 1}, Case{"x", 1}}) {
    if (c.stored) {
      store().setStringForKey("guestModeImgNo", c.stored);
    } else {
      store().deleteValueForKey("guestModeImgNo");
    }
    SelectionScreen* screen = open();
    EXPECT_EQ(screen->getAvatarNo(), c.shown) << (c.stored ? c.stored : "none");
    EXPECT_TRUE(shows(screen->getAvatarIcon(), "player_ico_" + std::to_string(c.shown) + ".png"))
        << (c.stored ? c.stored : "none");
  }
}

TEST_F(SelectionScreenTest, AvatarStepsRoundBothWaysAndIsStoredAtEveryStep) {
  loadStore();
  SelectionScreen* screen = open();
  audio().clear();
  struct Step {
    const char* button;
    int expected;
  };
  // From 1: back to 6, forward to 1 and on, back again.
  for (const Step s : {Step{"previous", 6}, Step{"next", 1}, Step{"next", 2}, Step{"previous", 1},
                       Step{"previous", 6}, Step{"previous", 5}}) {
    // One screen takes all six taps, so each expected number depends on the step before: 1, 6, 1,
    // 2, 1, 6, 5. Controller, store and picture must agree after every tap.
    tap(find(s.button));
    EXPECT_EQ(screen->getAvatarNo(), s.expected);
    EXPECT_EQ(gc->guestModeImgNo, s.expected);
    EXPECT_EQ(store().getStringForKey("guestModeImgNo", ""), std::to_string(s.expected));
    EXPECT_TRUE(
        shows(screen->getAvatarIcon(), "player_ico_" + std::to_string(s.expected) + ".png"));
  }
  // Counted before the back key is pressed, since that key clicks too.
  EXPECT_EQ(clicks(), 6u);

  // Leaving by the back key keeps the avatar but stores no name.
  backKey();
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  EXPECT_EQ(store().getStringForKey("guestModeImgNo", ""), "5");
  // The fallback "none" tells a missing key from a stored empty name.
  EXPECT_EQ(store().getStringForKey("guestName", "none"), "");
}

TEST_F(SelectionScreenTest, NameBoxCountsCharactersNotBytes) {
  loadStore();
  engine::EditBox* box = open()->getNameBox();
  tap(box);
  ASSERT_EQ(engine::EditBox::getFocused(), box);
  struct Case {
    std::string typed, kept;
  };
  const std::string cjk = "名前名前名前名前名前名前名前名";  // 15 characters, 45 bytes
  // Four-byte emoji separate the ways of counting: 16 are typed and 15 kept, which is 60 bytes. A
  // limit of 15 bytes would keep only 3 of them.
  const Case cases[] = {
      {"Ünïcödé Ünïcödé Ünïcödé", "Ünïcödé Ünïcödé"},  // two-byte letters cut at 15
      {cjk + "前前", cjk},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
      {"Ann", "Ann"},
  };
  for (const Case& c : cases) {
    // Emptying the box first gives every case the full 15 characters of room.
    box->setText("");
    box->insertText(c.typed);
    EXPECT_EQ(box->getText(), c.kept) << c.typed;
  }
  // Backspace takes a whole character off, never half of one.
  box->setText("");
  // "Zoë" is four bytes long; removing just the last one would leave a broken character behind.
  box->insertText("Zoë");
  box->deleteBackward();
  EXPECT_EQ(box->getText(), "Zo");

  // The name is stored byte for byte as typed.
  box->setText("");
  box->insertText(cjk);
  tap(find("ok"));
  EXPECT_EQ(store().getStringForKey("guestName", ""), cjk);
  EXPECT_EQ(gc->guestName, cjk);
}

TEST_F(SelectionScreenTest, AnEmptyNameIsRefusedSilently) {
  loadStore();
  // Set after the load, so the empty name expected below shows that this old value does not
  // outlast a refused confirm.
  gc->guestName = "stale";
  SelectionScreen* screen = open();
  audio().clear();
  tap(find("ok"));
  EXPECT_EQ(runningLayer<SelectionScreen>(), screen);
  // An accepted confirm clicks once, so zero clicks shows that the tap was turned down.
  EXPECT_EQ(clicks(), 0u);
  EXPECT_EQ(gc->guestName, "");
  EXPECT_EQ(store().getStringForKey("guestName", "none"), "");
  // So the menu's Play comes back here.
  gc->createScene(1, 0, 0);
  tap(find("play"));
  EXPECT_NE(runningLayer<SelectionScreen>(), nullptr);
}

TEST_F(SelectionScreenTest, ConfirmGoesToTheSetupOrStraightIntoTheOnlineMatch) {
  struct Case {
    bool multiplayer;
    int screen;
  };
  for (const Case c : {Case{false, 4}, Case{true, 5}}) {
    loadStore();
    gc->isMultiplayerMode = c.multiplayer;
    // Only an empty text is refused. The two blanks must reach the store untrimmed.
    open()->getNameBox()->setText("  ");  // blanks are a name: taken as typed
    audio().clear();
    tap(find("ok"));
    EXPECT_EQ(gc->getCurGameScreen(), c.screen);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(store().getStringForKey("guestName", ""), "  ");
    if (c.multiplayer) {
      ASSERT_NE(runningLayer<GamePlay>(), nullptr);
      EXPECT_TRUE(gc->isMultiplayerMode);
    } else {
      EXPECT_NE(runningLayer<RuleScreen>(), nullptr);
    }
    // Removes the name so that the second pass does not start with the one stored by the first.
    store().deleteValueForKey("guestName");
  }
}

TEST_F(SelectionScreenTest, BackKeyClicksEvenWithSoundOff) {
  loadStore();
  gc->setSFXEnabled(false);
  open();
  audio().clear();
  backKey();
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(gc->getCurGameScreen(), 1);
  // The checks above are EXPECTs, which do not leave the test on failure, so the sound setting is
  // put back even then.
  gc->setSFXEnabled(true);
}

}  // namespace
