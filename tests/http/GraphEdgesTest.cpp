// The desktop Graph login at its edges, against a loopback server: the statuses either side of
// success, a token with characters a query reserves, the answer's limits exactly at their
// bounds, a request other than GET, an address ending in slashes, configuring again after a
// login; and a download under way that is dropped.
#include <chrono>
#include <string>

#include "app/GameController.h"
#include "engine/http/CurlHttpTransport.h"
#include "kit/DesktopFacebook.h"
#include "kit/GraphJson.h"
#include "kit/Services.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

namespace {

const char* const kLoginTarget = "/me?fields=id%2Cname";
const char* const kAnswer = "{\"id\":\"4\",\"name\":\"Ada\"}";

class GraphEdges : public HttpFixture {
 protected:
  void SetUp() override {
    HttpFixture::SetUp();
    ASSERT_TRUE(server.ok());
    install(std::make_shared<engine::CurlHttpTransport>());
    gc = GameController::getInstance();
    gc->fbUserName.clear();
    facebook.configure(server.url(""), "tok");
    facebook.setListener(gc);
    kit::Services::setFacebook(&facebook);
    server.route(kLoginTarget, {200, kAnswer});
  }
  void TearDown() override {
    kit::Services::setFacebook(nullptr);
    HttpFixture::TearDown();
  }
  // Logs in and waits for the answer; true when logged in.
  bool login() {
    logLines.clear();
    facebook.login();
    EXPECT_TRUE(pumpUntil([this] { return loggedStartingWith("Login = "); }));
    EXPECT_TRUE(pumpUntilDelivered());
    return facebook.isLoggedIn();
  }

  LoopbackServer server;
  kit::DesktopFacebook facebook;
  GameController* gc = nullptr;
};

TEST_F(GraphEdges, OnlyA2xxStatusLogsIn) {
  const struct {
    int status;
    bool in;
  } cases[] = {{200, true},  {204, false}, {299, true}, {300, false},
               {304, false}, {399, false}, {400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    facebook.configure(server.url(""), "tok");  // logged out again
    server.route(kLoginTarget, {c.status, c.status == 204 || c.status == 304 ? "" : kAnswer});
    EXPECT_EQ(login(), c.in);
    if (!c.in && c.status != 204) {
      EXPECT_TRUE(loggedStartingWith("kit: facebook login failed: the server answered HTTP " +
                                     std::to_string(c.status)));
    }
  }
}

TEST_F(GraphEdges, ATokenWithReservedCharactersIsSentEncoded) {
  facebook.configure(server.url(""), "ab+c&d=e/f%g h");
  ASSERT_TRUE(login());
  ASSERT_FALSE(server.targets().empty());
  EXPECT_EQ(server.targets()[0],
            std::string(kLoginTarget) + "&access_token=ab%2Bc%26d%3De%2Ff%25g%20h");
}

TEST_F(GraphEdges, AnAddressEndingInSlashesNamesTheSameNodes) {
  facebook.configure(server.url("///"), "tok");
  ASSERT_TRUE(login());
  EXPECT_EQ(server.targets()[0], std::string(kLoginTarget) + "&access_token=tok");
}

TEST_F(GraphEdges, OnlyGetIsSentAndOnlyWhenLoggedIn) {
  facebook.api("/me", "GET", {}, "early");
  EXPECT_TRUE(logged("kit: facebook api GET /me (tag early) dropped: not logged in"));
  ASSERT_TRUE(login());
  const size_t before = server.targets().size();
  for (const char* method : {"POST", "DELETE", "get"}) {
    facebook.api("/me/feed", method, {{"message", "hi"}}, "post");
    EXPECT_TRUE(logged(std::string("kit: facebook api ") + method +
                       " /me/feed (tag post) dropped: only GET is sent"));
  }
  EXPECT_TRUE(pumpUntilDelivered());
  EXPECT_EQ(server.targets().size(), before) << "nothing was sent";
}

// Configuring again (another server or token) ends the login: nothing is sent on the old
// one's behalf until the new one logs in.
TEST_F(GraphEdges, ConfiguringAgainAfterALoginLogsOut) {
  ASSERT_TRUE(login());
  LoopbackServer other;
  ASSERT_TRUE(other.ok());
  other.route(kLoginTarget, {200, kAnswer});
  facebook.configure(other.url(""), "tok2");
  EXPECT_FALSE(facebook.isLoggedIn());
  const size_t before = server.targets().size();
  logLines.clear();
  facebook.api("/me", "GET", {}, "after");
  EXPECT_TRUE(logged("kit: facebook api GET /me (tag after) dropped: not logged in"));
  ASSERT_TRUE(login());
  EXPECT_EQ(server.targets().size(), before);
  ASSERT_FALSE(other.targets().empty());
  EXPECT_EQ(other.targets()[0], std::string(kLoginTarget) + "&access_token=tok2");
}

// A download under way when everything outstanding is dropped (a scene change, the end of the
// run) is given up at once: the worker is free for the next request long before the server's
// silence would time out, and the dropped one never calls back.
TEST_F(GraphEdges, DroppingADownloadUnderWayCancelsIt) {
  LoopbackServer::Reply silent;
  silent.hang = true;
  server.route("/silent", silent);
  server.route("/quick", {200, "ok"});
  bool droppedCalled = false, quickCalled = false;
  auto get = [this](const std::string& path, bool* called) {
    auto* request = new engine::HttpRequest();
    request->setUrl(server.url(path));
    request->setResponseCallback(
        [called](engine::HttpClient*, engine::HttpResponse*) { *called = true; });
    client->send(request);
    request->release();
  };
  get("/silent", &droppedCalled);
  ASSERT_TRUE(pumpUntil([this] { return !server.targets().empty(); }));
  const auto start = std::chrono::steady_clock::now();
  client->dropAll();
  get("/quick", &quickCalled);
  EXPECT_TRUE(pumpUntil([&] { return quickCalled; }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  EXPECT_FALSE(droppedCalled);
}

TEST(GraphAnswer, ItsLimitsHoldExactlyAtTheirBounds) {
  std::string value, why;
  // {"a":[[...[ "x" ]...]] ,"id":"4"}: the object is one level, each bracket one more.
  auto nested = [](int depth) {
    return "{\"id\":\"4\",\"a\":" + std::string(depth - 1, '[') + "1" +
           std::string(depth - 1, ']') + "}";
  };
  EXPECT_TRUE(kit::readGraphString(nested(kit::kMaxGraphAnswerDepth), {"id"}, &value, &why)) << why;
  EXPECT_FALSE(kit::readGraphString(nested(kit::kMaxGraphAnswerDepth + 1), {"id"}, &value, &why));
  EXPECT_EQ(why, "nested deeper than 32 levels");
  // {"id":"4","p":"ppp..."} of exactly the limit, then one byte more.
  auto sized = [](size_t bytes) {
    const std::string head = "{\"id\":\"4\",\"p\":\"";
    return head + std::string(bytes - head.size() - 2, 'p') + "\"}";
  };
  ASSERT_EQ(sized(kit::kMaxGraphAnswerBytes).size(), 65536u);
  EXPECT_TRUE(kit::readGraphString(sized(kit::kMaxGraphAnswerBytes), {"id"}, &value, &why)) << why;
  EXPECT_EQ(value, "4");
  EXPECT_FALSE(kit::readGraphString(sized(kit::kMaxGraphAnswerBytes + 1), {"id"}, &value, &why));
  EXPECT_EQ(why, "65537 bytes, more than 65536");
}

}  // namespace
