// The profile picture from login to texture, for real: the desktop Facebook service logs in
// against a loopback Graph API server, the login asks for the picture, its answer names a URL
// on the same server, the download becomes fbProfileTexture. Then every way the answer or the
// download can go wrong, each keeping the picture there was.
#include "app/GameController.h"
#include "app/ProfilePicture.h"
#include "engine/http/CurlHttpTransport.h"
#include "kit/DesktopFacebook.h"
#include "kit/Services.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"
#include "tests/http/TestPictures.h"

namespace {

// Drives the login, the Graph API picture request and the download with a real HTTP transport, and
// judges the outcome by log lines, the recorded request targets and the texture held by the game
// controller. A test sets what the loopback server answers, starts a login or a picture request,
// then pumps until an expected log line appears. The log keeps growing during a test, so a second
// wait needs either a cleared log or a line that the first round could not have written. The
// controller is reached through getInstance(), so its picture and user name are reset before each
// test.
const char* const kToken = "tok-3141-secret";
// Both targets are in percent-encoded form: %2C is the comma, %28 and %29 are the parentheses.
// Routes are registered without the token, although the recorded targets carry it as a further
// parameter at the end.
const char* const kLoginTarget = "/me?fields=id%2Cname";
const char* const kPictureTarget = "/me?fields=picture.type%28large%29";

// The URL is pasted in without JSON escaping, so it must hold no quote or backslash.
std::string pictureAnswer(const std::string& url) {
  return "{\"picture\":{\"data\":{\"height\":90,\"is_silhouette\":false,\"url\":\"" + url +
         "\",\"width\":120}},\"id\":\"4\"}";
}

class ProfilePictureTest : public HttpFixture {
 protected:
  // The order matters: the server must be up before its URL goes into the service and the picture
  // answer, and gc must be set before setPicture(), which reads the old picture through it. The
  // default routes describe a login that succeeds with a 120 x 90 picture; tests override single
  // routes.
  void SetUp() override {
    HttpFixture::SetUp();
    ASSERT_TRUE(server.ok());
    install(std::make_shared<engine::CurlHttpTransport>());
    gc = GameController::getInstance();
    setPicture(nullptr);
    gc->fbUserName.clear();
    facebook.configure(server.url(""), kToken);
    facebook.setListener(gc);
    kit::Services::setFacebook(&facebook);
    server.route(kLoginTarget, {200, "{\"id\":\"4\",\"name\":\"Ada Lovelace\"}"});
    server.route("/pic.png", {200, stripedPng(120, 90)});
    server.route(kPictureTarget, {200, pictureAnswer(server.url("/pic.png"))});
  }

  // Drops the controller's reference to the picture and withdraws the service pointer, which would
  // otherwise dangle once the fixture's facebook member is destroyed.
  void TearDown() override {
    setPicture(nullptr);
    kit::Services::setFacebook(nullptr);
    HttpFixture::TearDown();
  }

  // Retains the new texture before releasing the old one, so passing the texture already held
  // cannot drop its count to zero in between. Null on either side is skipped, which makes
  // setPicture(nullptr) a plain reset.
  void setPicture(engine::Texture2D* texture) {
    if (texture) texture->retain();
    if (gc->fbProfileTexture) gc->fbProfileTexture->release();
    gc->fbProfileTexture = texture;
  }

  // Logs in and waits for the picture's download to end, one way or the other.
  void loginAndWait() {
    facebook.login();
    // Two prefixes can end the wait: the game's own verdict on the answer or download, and the
    // service's report that the request itself failed. A refused login writes neither, so this
    // helper suits tests whose login succeeds. A failed assertion here returns from the helper,
    // not from the calling test.
    ASSERT_TRUE(pumpUntil([this] {
      return loggedStartingWith("FB picture: ") || loggedStartingWith("kit: facebook api");
    }));
    ASSERT_TRUE(pumpUntilDelivered());
  }

  // Looks anywhere in a line, so a token in the middle of a message would be found too.
  bool anyLineHolds(const std::string& text) const {
    for (const std::string& l : logLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  LoopbackServer server;
  kit::DesktopFacebook facebook;
  GameController* gc = nullptr;
};

TEST_F(ProfilePictureTest, ALoginBringsTheNameAndThePictureWithTheTokenSentOnlyAsItsParameter) {
  loginAndWait();
  EXPECT_TRUE(facebook.isLoggedIn());
  EXPECT_TRUE(logged("Login = true ::: logged in"));
  EXPECT_TRUE(logged("Login is Succesful "));
  EXPECT_EQ(gc->fbUserName, "Ada Lovelace");
  ASSERT_NE(gc->fbProfileTexture, nullptr);
  EXPECT_EQ(gc->fbProfileTexture->getWidth(), 120);
  EXPECT_EQ(gc->fbProfileTexture->getHeight(), 90);
  EXPECT_TRUE(logged("FB picture: new picture, 120 x 90"));

  const std::vector<std::string> targets = server.targets();
  // Checked with ASSERT because the lines below index the list: login first, then the picture
  // request, then the download.
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0], std::string(kLoginTarget) + "&access_token=" + kToken);
  EXPECT_EQ(targets[1], std::string(kPictureTarget) + "&access_token=" + kToken);
  EXPECT_EQ(targets[2], "/pic.png");  // the picture's own URL gets no token
  EXPECT_FALSE(anyLineHolds(kToken));
}

TEST_F(ProfilePictureTest, ASecondDownloadReplacesThePictureWhileASpriteStillShowsTheFirst) {
  loginAndWait();
  engine::Texture2D* first = gc->fbProfileTexture;
  ASSERT_NE(first, nullptr);
  engine::Sprite* shown = engine::Sprite::createWithTexture(first);
  // The sprite is kept alive while frames are pumped, and with it the first texture after the
  // controller has let go of it.
  shown->retain();
  server.route("/pic.png", {200, stripedPng(64, 48)});
  requestProfilePicture(&facebook);
  // Waits for the new size, since the login's "120 x 90" line is still in the log and would
  // satisfy a wait for the prefix at once.
  ASSERT_TRUE(pumpUntil([this] { return logged("FB picture: new picture, 64 x 48"); }));
  EXPECT_NE(gc->fbProfileTexture, first);
  EXPECT_EQ(gc->fbProfileTexture->getWidth(), 64);
  EXPECT_EQ(shown->getTexture(), first);  // still alive: the sprite holds it
  EXPECT_EQ(first->getWidth(), 120);
  // Comes last because `first` may be gone once the sprite is released.
  shown->release();
}

// Walks through refusals by status, by a missing or non-string field (an id of 4 instead of "4"
// counts as missing) and by a body that is not JSON.
TEST_F(ProfilePictureTest, AFailedLoginLeavesNobodyLoggedInAndAsksForNoPicture) {
  const std::string prefix = "Login = false ::: the Graph API server did not log us in: ";
  const std::string noUser = "the answer names no user (no \"id\" and \"name\" strings)";
  const struct {
    int status;
    const char* body;
    std::string reason;
  } cases[] = {
      {401, "{\"error\":{\"message\":\"Invalid OAuth access token.\"}}",
       "the server answered HTTP 401"},
      {200, "{\"id\":\"4\"}", noUser},
      {200, "{\"name\":\"Ada\"}", noUser},
      {200, "{\"id\":4,\"name\":\"Ada\"}", noUser},
      {200, "Ada", "not JSON: Invalid value. at byte 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Without this, the second case would see the first one's "Login = false" line and check its
    // result before its own answer had arrived.
    logLines.clear();
    server.route(kLoginTarget, {c.status, c.body});
    facebook.login();
    ASSERT_TRUE(pumpUntil([this] { return loggedStartingWith("Login = false ::: "); }));
    EXPECT_TRUE(logged(prefix + c.reason));
    EXPECT_FALSE(facebook.isLoggedIn());
    EXPECT_EQ(gc->fbUserName, "");
  }
  EXPECT_EQ(server.targets().size(), 5u);  // the logins only: no picture asked for
  EXPECT_EQ(gc->fbProfileTexture, nullptr);
}

// Each bad answer: what the server says (or which request's tag is changed), and the line the
// game must log. Each case starts from an old picture, which must still be there afterwards.
struct BadAnswer {
  const char* name;
  // Called just before the case's request, so each case sets its routes on top of what earlier
  // cases left behind.
  std::function<void(LoopbackServer&)> serve;
  std::string line;         // the start of the log line that says why
  const char* detail = "";  // also in that line
};

TEST_F(ProfilePictureTest, EveryBadAnswerKeepsTheOldPictureAndSaysWhy) {
  const std::string picAnswer = pictureAnswer(server.url("/bad"));
  // Names a good URL, so nesting alone can be the reason for refusal: the outer object plus 40
  // arrays is 41 levels, above the limit of 32.
  std::string deep = "{\"picture\":{\"data\":{\"url\":\"" + server.url("/pic.png") + "\"}},\"x\":";
  deep += std::string(40, '[') + std::string(40, ']') + "}";
  std::string huge = pictureAnswer(server.url("/pic.png"));
  // Inserted right after the opening brace, which leaves valid JSON with a good URL. The 70000
  // padding bytes alone exceed the limit of 65536, so size is the one thing wrong.
  huge.insert(1, "\"padding\":\"" + std::string(70000, 'p') + "\",");
  const std::string notAPicture = "FB picture: the ";
  const std::string keeps = "; the old picture stays";

  const std::vector<BadAnswer> cases = {
      {"no url",
       [](LoopbackServer& s) {
         s.route(kPictureTarget, {200, "{\"picture\":{\"data\":{}}}"});
       },
       "FB picture: answer ignored: no \"picture\".\"data\".\"url\" string in it"},
      {"url not a string",
       [](LoopbackServer& s) {
         s.route(kPictureTarget, {200, "{\"picture\":{\"data\":{\"url\":7}}}"});
       },
       "FB picture: answer ignored: no \"picture\".\"data\".\"url\" string in it"},
      {"not JSON",
       [](LoopbackServer& s) {
         s.route(kPictureTarget, {200, "<html>Bad gateway</html>"});
       },
       "FB picture: answer ignored: not JSON: Invalid value. at byte 0"},
      {"huge",
       [huge](LoopbackServer& s) {
         s.route(kPictureTarget, {200, huge});
       },
       "FB picture: answer ignored: " + std::to_string(huge.size()) + " bytes, more than 65536"},
      {"deeply nested",
       [deep](LoopbackServer& s) {
         s.route(kPictureTarget, {200, deep});
       },
       "FB picture: answer ignored: nested deeper than 32 levels"},
      {"redirect loop",
       [picAnswer](LoopbackServer& s) {
         s.route(kPictureTarget, {200, picAnswer});
         s.redirect("/bad", "/bad");
       },
       "FB picture: download failed: ", "redirects"},
      {"redirect to file:",
       [picAnswer](LoopbackServer& s) {
         s.route(kPictureTarget, {200, picAnswer});
         s.redirect("/bad", "file:///etc/passwd");
       },
       "FB picture: download failed: ", "file"},
      {"picture URL not http",
       [](LoopbackServer& s) {
         s.route(kPictureTarget, {200, pictureAnswer("file:///etc/passwd")});
       },
       "FB picture: download failed: not an http or https URL" + keeps},
      {"error status",
       [picAnswer](LoopbackServer& s) {
         s.route(kPictureTarget, {200, picAnswer});
         // The body is a real picture, so the case shows that the status decides before the
         // content does.
         s.route("/bad", {500, stripedPng(20, 20)});
       },
       "FB picture: download answered HTTP 500" + keeps},
      {"not a picture",
       [picAnswer](LoopbackServer& s) {
         s.route(kPictureTarget, {200, picAnswer});
         s.route("/bad", {200, "<html>not a picture</html>"});
       },
       notAPicture + "26 bytes downloaded are not a PNG or JPEG picture of at most " +
           std::to_string(engine::kMaxImageSide) + " x " + std::to_string(engine::kMaxImageSide) +
           keeps},
      {"60000 x 60000 header",
       [picAnswer](LoopbackServer& s) {
         s.route(kPictureTarget, {200, picAnswer});
         s.route("/bad", {200, pngHeaderOnly(60000, 60000)});
       },
       notAPicture + "33 bytes downloaded are not a PNG or JPEG picture"},
      {"graph server error",
       [](LoopbackServer& s) {
         // The body is a well-formed answer here too; the status makes the service report a
         // failure, hence a line with the "kit:" prefix.
         s.route(kPictureTarget, {500, pictureAnswer("http://x/y")});
       },
       "kit: facebook api (tag /me/picture) failed: the server answered HTTP 500"},
  };

  loginAndWait();
  engine::Texture2D* old = gc->fbProfileTexture;
  ASSERT_NE(old, nullptr);
  for (const BadAnswer& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the line of the login or of the previous case, which would end the wait below too
    // early.
    logLines.clear();
    c.serve(server);
    requestProfilePicture(&facebook);
    ASSERT_TRUE(pumpUntil([this] {
      return loggedStartingWith("FB picture: ") || loggedStartingWith("kit: facebook api");
    }));
    ASSERT_TRUE(pumpUntilDelivered());
    bool found = false;
    for (const std::string& l : logLines)
      found = found || (l.rfind(c.line, 0) == 0 && l.find(c.detail) != std::string::npos);
    EXPECT_TRUE(found) << "no line starting with: " << c.line;
    // Compares the pointer, so even an identical picture loaded anew would fail the test.
    EXPECT_EQ(gc->fbProfileTexture, old);
    EXPECT_FALSE(host->director().isEnded());
  }
}

TEST_F(ProfilePictureTest, AnAnswerUnderAnotherTagStartsNoDownload) {
  loginAndWait();
  engine::Texture2D* old = gc->fbProfileTexture;
  const size_t before = server.targets().size();
  logLines.clear();
  // The fields encode to the same target as the real picture request, so the server gives a usable
  // answer. Just the last argument, the tag, differs, and it alone must stop the download: three
  // targets before, four after.
  facebook.api("/me", "GET", {{"fields", "picture.type(large)"}}, "/me");
  ASSERT_TRUE(pumpUntil([this] { return loggedStartingWith("FB picture: "); }));
  ASSERT_TRUE(pumpUntilDelivered());
  EXPECT_TRUE(logged("FB picture: answer ignored: tag /me is not /me/picture"));
  EXPECT_EQ(server.targets().size(), before + 1);  // the Graph API request only
  EXPECT_EQ(gc->fbProfileTexture, old);
}

TEST_F(ProfilePictureTest, AServerThatNeverSendsThePictureTimesOutAndTheNextRequestAsksAgain) {
  engine::HttpLimits quick;
  quick.totalTimeoutSeconds = 0.5;
  // Set before the login so that the limit holds for the download that hangs. The login and
  // picture requests run under it too, but their routes answer.
  client->setLimits(quick);
  LoopbackServer::Reply silent;
  silent.hang = true;
  server.route("/pic.png", silent);
  loginAndWait();
  EXPECT_EQ(gc->fbProfileTexture, nullptr);
  EXPECT_TRUE(anyLineHolds("FB picture: download failed: "));
  EXPECT_TRUE(anyLineHolds("timed out"));

  // Still no picture, so the next request (the menu's, the match button's) fetches it.
  server.route("/pic.png", {200, stripedPng(30, 30)});
  // The log still holds the timeout's line, so the wait below names the exact new size.
  requestProfilePicture(&facebook);
  ASSERT_TRUE(pumpUntil([this] { return logged("FB picture: new picture, 30 x 30"); }));
  ASSERT_NE(gc->fbProfileTexture, nullptr);
}

TEST_F(ProfilePictureTest, NoResponseIsLoggedAndChangesNothing) {
  // Calls the completion handler directly with a null response, a case that no server answer in
  // these tests produces.
  gc->onHttpRequestPhotoCompleted(client, nullptr);
  EXPECT_TRUE(logged("No Response"));
  EXPECT_EQ(gc->fbProfileTexture, nullptr);
}

}  // namespace

namespace {

// Checks both sides of the size limit: one side of 4097 is enough for refusal, while 4096 on both
// sides is accepted.
TEST_F(ProfilePictureTest, APictureOf4096ASideIsTakenAndOneOf4097IsNot) {
  // The headless decoder reads sizes from the header, so a header alone stands for the picture.
  server.route("/pic.png", {200, pngHeaderOnly(4097, 4096)});
  loginAndWait();
  EXPECT_EQ(gc->fbProfileTexture, nullptr);
  EXPECT_TRUE(loggedStartingWith("FB picture: the 33 bytes downloaded are not a PNG or JPEG"));

  server.route("/pic.png", {200, pngHeaderOnly(4096, 4096)});
  requestProfilePicture(&facebook);
  ASSERT_TRUE(pumpUntil([this] { return logged("FB picture: new picture, 4096 x 4096"); }));
  ASSERT_NE(gc->fbProfileTexture, nullptr);
}

}  // namespace

namespace {

// A hostile server's text reaches the log escaped and cut, never as a line of its own or as
// a terminal command; a password in the server's address never reaches it at all.
TEST_F(ProfilePictureTest, AHostileServerCannotWriteIntoTheLog) {
  const std::string forged = "\\u001b[2J\\u009b31m\\nkit: facebook login: forged line";
  server.route(kLoginTarget, {200, "{\"id\":\"4\",\"name\":\"" + forged + "\"}"});
  std::string answer = pictureAnswer("http://127.0.0.1:9/\\r\\nforged: yes");
  answer.insert(1, "\"padding\":\"" + std::string(20000, 'p') + "\",");
  server.route(kPictureTarget, {200, answer});
  facebook.configure("http://user:hunter2@127.0.0.1:" + std::to_string(server.port()) + "///",
                     kToken);
  facebook.init();
  loginAndWait();
  EXPECT_EQ(gc->fbUserName,
            "\x1b[2J\xc2\x9b"
            "31m\nkit: facebook login: forged line")
      << "the game keeps the name as sent";
  EXPECT_TRUE(logged("user name =  \\x1b[2J\\x9b31m\\x0akit: facebook login: forged line "));
  EXPECT_TRUE(logged("kit: facebook login: asking http://127.0.0.1:" +
                     std::to_string(server.port()) + " who the token belongs to"));
  bool answerCut = false;
  for (const std::string& l : logLines) {
    SCOPED_TRACE(l);
    EXPECT_EQ(l.find_first_of("\x1b\r\n"), std::string::npos);
    EXPECT_EQ(l.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(l.find("hunter2"), std::string::npos);
    EXPECT_NE(l.rfind("kit: facebook login: forged", 0), 0u);
    EXPECT_LT(l.size(), 1000u);
    answerCut =
        answerCut || (l.rfind("##FB onAPI: tag -> /me/picture, json -> {\"padding\"", 0) == 0 &&
                      l.find(" bytes in all)") != std::string::npos);
  }
  EXPECT_TRUE(answerCut) << "the Graph answer is logged, cut";
}

}  // namespace
