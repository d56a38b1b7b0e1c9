// The kit's service lookup and its desktop Facebook stand-in, answering the controller.
#include "kit/DesktopFacebook.h"
#include "kit/RecordingFacebook.h"
#include "kit/Services.h"
#include "tests/app/ControllerFixture.h"

namespace {

// Checks which Facebook service the lookup hands out, and how the desktop one answers when no
// server is configured. The controller is its listener, so results are read from the log lines the
// fixture captures.
class KitServicesTest : public ControllerFixture {};

TEST_F(KitServicesTest, InstalledServicesAnswerUntilRemovedThenTheDesktopOnesDo) {
  kit::FacebookService* desktop = kit::Services::facebook();
  ASSERT_NE(desktop, nullptr);
  ASSERT_NE(kit::Services::ads(), nullptr);
  kit::RecordingFacebook recording;
  kit::Services::setFacebook(&recording);
  EXPECT_EQ(kit::Services::facebook(), &recording);
  // Null uninstalls the recording, which is a local and must not stay registered after the test.
  kit::Services::setFacebook(nullptr);
  EXPECT_EQ(kit::Services::facebook(), desktop);
}

TEST_F(KitServicesTest, AnUnconfiguredDesktopLoginFailsInTheNextFrameSayingWhatIsMissing) {
  const std::string failed =
      "Login = false ::: no Graph API server given (start the game with --graph-url URL "
      "--graph-token-file FILE); playing as a guest";
  kit::DesktopFacebook facebook;
  facebook.setListener(gc);
  EXPECT_FALSE(facebook.isLoggedIn());
  facebook.login();
  // The failure is delivered by the next frame, not from inside login().
  EXPECT_FALSE(logged(failed));
  director().stepFrame(1.0f / 60.0f);
  EXPECT_TRUE(logged(failed));
  EXPECT_FALSE(logged("Login is Succesful "));

  facebook.api("/me", "GET", {{"fields", "picture.type(large)"}}, "/me/picture");
  director().stepFrame(1.0f / 60.0f);
  // logged() compares whole texts, so this rules out a reply with empty json.
  EXPECT_FALSE(logged("##FB onAPI: tag -> /me/picture, json -> "));
}

}  // namespace
