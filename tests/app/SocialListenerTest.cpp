// GameController as the kit's Facebook and push listener: the line each callback logs and what
// it keeps (the user's name, the push id), the room identifier, and the login result that asks
// for the picture only on success.
#include <functional>

#include "kit/RecordingFacebook.h"
#include "kit/Services.h"
#include "tests/app/ControllerFixture.h"

namespace {

// Calls GameController's Facebook and push callbacks directly and checks the lines they log, the
// values they keep and the requests they start. A recording Facebook is registered after the
// fixture's own set-up, and what gc asks of it lands in facebook.requests. TearDown() unregisters
// it before the base class cleans up, so Services does not hold a pointer to a member that is
// about to be destroyed.
class SocialListenerTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    kit::Services::setFacebook(&facebook);
  }
  void TearDown() override {
    kit::Services::setFacebook(nullptr);
    ControllerFixture::TearDown();
  }
  kit::RecordingFacebook facebook;
};

TEST_F(SocialListenerTest, EachCallbackLogsItsLine) {
  struct Case {
    std::function<void(GameController*)> call;
    std::vector<std::string> lines;
  };
  // Lines are compared whole, so the spaces at their ends count. A flag appears as a word in some
  // lines ("Login = false") and as a number in others ("onFetchFriends: 1"). An empty list means
  // that the callback logs nothing.
  const std::vector<Case> cases = {
      {[](GameController* g) { g->onSharedSuccess("m"); }, {" my onSharedSuccess "}},
      {[](GameController* g) { g->onSharedFailed("m"); }, {" my onSharedFailed "}},
      {[](GameController* g) { g->onSharedCancel(); }, {" my onSharedCancel "}},
      {[](GameController* g) { g->onPermission(false, "no"); },
       {" my onPermission ", "Login = false ::: no"}},
      {[](GameController* g) { g->onFetchFriends(true, "ok"); },
       {"##FB fetch onFetchFriends: 1 = ok"}},
      {[](GameController* g) { g->onRequestInvitableFriends({}); },
       {" my onRequestInvitableFriends "}},
      {[](GameController* g) { g->onInviteFriendsWithInviteIdsResult(true, "x"); },
       {" my onInviteFriendsWithInviteIdsResult "}},
      {[](GameController* g) { g->onInviteFriendsResult(false, "why"); }, {"false ::: why"}},
      {[](GameController* g) { g->onPostNotification(true, "sent"); },
       {"onPostNotification call ,success = 1, message = sent "}},
      {[](GameController* g) { g->onRequestGiftResult(true, "gift"); }, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    logLines.clear();
    cases[i].call(gc);
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(logLines.size(), cases[i].lines.size());
    for (size_t l = 0; l < logLines.size(); ++l) EXPECT_EQ(logLines[l].text, cases[i].lines[l]);
  }
  EXPECT_TRUE(facebook.requests.empty());
}

TEST_F(SocialListenerTest, TheNameThePushIdAndTheRoomIdAreKept) {
  kit::FacebookUserInfo user;
  user.name = "Ada";
  gc->onGetUserInfo(user);
  EXPECT_EQ(gc->fbUserName, "Ada");
  EXPECT_TRUE(logged("user name =  Ada "));

  gc->onIdsAvailable("push-7", "tok");
  EXPECT_EQ(gc->userPushID, "push-7");
  EXPECT_TRUE(logged("OnIdsAvailable call userPushID = push-7, pushToken = tok"));

  // Each call logs the id it replaces as well as the new one, so it takes a second call to get
  // "old room id = room-1".
  gc->setStringForRoomId("room-1");
  gc->setStringForRoomId("room-2");
  EXPECT_EQ(gc->getStringForRoomId(), "room-2");
  EXPECT_TRUE(logged("old room id = room-1"));
  EXPECT_TRUE(logged("set new room id = room-2"));
  // Leaves gc without the values this test put in.
  gc->setStringForRoomId("");
  gc->userPushID.clear();
  gc->fbUserName.clear();
}

TEST_F(SocialListenerTest, OnlyASuccessfulLoginAsksForThePicture) {
  // The failed login runs first, so the single request found later must belong to the successful
  // one.
  gc->onLogin(false, "cancelled");
  EXPECT_TRUE(logged("Login = false ::: cancelled"));
  EXPECT_FALSE(logged("Login is Succesful "));
  EXPECT_TRUE(facebook.requests.empty());

  gc->onLogin(true, "fine");
  EXPECT_TRUE(logged("Login = true ::: fine"));
  EXPECT_TRUE(logged("Login is Succesful "));
  ASSERT_EQ(facebook.requests.size(), 1u);
  const kit::RecordingFacebook::ApiRequest& r = facebook.requests[0];
  EXPECT_EQ(r.path, "/me");
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.params, (std::map<std::string, std::string>{{"fields", "picture.type(large)"}}));
  EXPECT_EQ(r.tag, "/me/picture");
}

}  // namespace
