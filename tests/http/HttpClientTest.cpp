// The shared HTTP client: delivery on the main thread inside the frame step, the request kept
// until then, refused URLs, dropping, and the libcurl transport's limits against a loopback
// server.
#include <pthread.h>

#include "engine/headless/TableHttpTransport.h"
#include "engine/http/CurlHttpTransport.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

namespace {

// Checks the HTTP client from the caller's side: get() sends a request whose callback fills a
// Seen, the test pumps frames, then reads that Seen. The first tests install a table transport,
// which records what it was asked for, or no transport at all. The CurlTransportTest ones run real
// transfers against a LoopbackServer. A request carries only the address of its Seen, so the Seen
// has to stay in place until the request is delivered or dropped.
struct Seen {
  bool called = false;
  bool hadResponse = false;
  bool succeed = false;
  long status = 0;
  std::string body;
  std::string error;
  bool onMainThread = false;
  uint64_t frame = 0;
};

class HttpClientTest : public HttpFixture {
 protected:
  // Sends a GET whose response is written into `seen`; the test's reference is given up at once.
  void get(const std::string& url, Seen* seen) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    // Taken here, on the thread that runs the test, so the callback can compare its own thread
    // with it.
    const pthread_t main = pthread_self();
    engine::Director* director = &host->director();
    request->setResponseCallback([seen, main, director](engine::HttpClient*,
                                                        engine::HttpResponse* response) {
      seen->called = true;
      seen->onMainThread = pthread_equal(pthread_self(), main) != 0;
      seen->frame = director->getFrameCount();
      // A null response still counts as a call: called is true by now while hadResponse stays
      // false, which is how the test without a transport tells the two apart.
      if (!response) return;
      seen->hadResponse = true;
      seen->succeed = response->isSucceed();
      seen->status = response->getResponseCode();
      seen->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
      seen->error = response->getErrorBuffer();
    });
    client->send(request);
    // Gives up the reference that new created. From here on the client's own reference keeps the
    // request alive.
    request->release();
  }
};

TEST_F(HttpClientTest, TheResponseArrivesOnTheMainThreadInAFrameStepAndTheRequestIsKeptTillThen) {
  auto table = std::make_shared<engine::TableHttpTransport>();
  table->answer("http://pictures.test/a.png", 200, "bytes");
  install(table);
  const size_t liveBefore = engine::Ref::getLiveCount();
  Seen seen;
  get("http://pictures.test/a.png", &seen);
  EXPECT_EQ(engine::Ref::getLiveCount(), liveBefore + 1);  // the client holds the request
  EXPECT_EQ(client->outstandingCount(), 1u);
  // Waits without stepping a frame, which holds the request between fetched and delivered so that
  // the next check can look at that state.
  ASSERT_TRUE(client->waitUntilFetched(5));
  EXPECT_FALSE(seen.called);  // fetched, but only a frame step delivers
  host->director().stepFrame(1.0 / 60.0);
  ASSERT_TRUE(seen.called);
  EXPECT_TRUE(seen.onMainThread);
  EXPECT_TRUE(seen.succeed);
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(seen.body, "bytes");
  EXPECT_EQ(client->outstandingCount(), 0u);
  // Objects still waiting in the autorelease pool count as live, so the pool is emptied before the
  // count is compared.
  engine::AutoreleasePool::drain();
  EXPECT_EQ(engine::Ref::getLiveCount(), liveBefore);  // request and response are gone
  EXPECT_EQ(table->requested(), std::vector<std::string>{"http://pictures.test/a.png"});
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
  auto table = std::make_shared<engine::TableHttpTransport>();
  install(table);
  // Other schemes, http URLs with no host, a space or a line break inside the URL, and an empty
  // string.
  const char* refused[] = {
      "file:///etc/passwd",  "ftp://a/b",   "gopher://a",         "http://", "http:///etc/passwd",
      "javascript:alert(1)", "http://a b/", "http://a/\nHost: b", ""};
  // Sized once, up front: the requests hold pointers to the elements, so the vector must not grow
  // while they are outstanding.
  std::vector<Seen> seen(sizeof refused / sizeof *refused);
  for (size_t i = 0; i < seen.size(); ++i) get(refused[i], &seen[i]);
  ASSERT_TRUE(pumpUntilDelivered());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(refused[i]);
    EXPECT_TRUE(seen[i].hadResponse);
    EXPECT_FALSE(seen[i].succeed);
    EXPECT_EQ(seen[i].error, "not an http or https URL");
  }
  // The refusal comes before the transport, which was never asked for any of these.
  EXPECT_TRUE(table->requested().empty());
  EXPECT_TRUE(engine::isFetchableUrl("HTTPS://Example.test/x?y=1"));
}

TEST_F(HttpClientTest, WithoutATransportTheCallbackHearsThatThereIsNoResponse) {
  install(nullptr);
  Seen seen;
  get("http://pictures.test/a.png", &seen);
  ASSERT_TRUE(pumpUntilDelivered());
  EXPECT_TRUE(seen.called);
  EXPECT_FALSE(seen.hadResponse);
}

TEST_F(HttpClientTest, DroppedRequestsNeverCallBackAndAreReleased) {
  auto table = std::make_shared<engine::TableHttpTransport>();
  install(table);
  const size_t liveBefore = engine::Ref::getLiveCount();
  Seen seen;
  get("http://pictures.test/a.png", &seen);
  ASSERT_TRUE(client->waitUntilFetched(5));
  client->dropAll();
  // Checked before any frame step or pool drain, so dropAll itself must have let go of the
  // request.
  EXPECT_EQ(engine::Ref::getLiveCount(), liveBefore);
  host->director().stepFrame(1.0 / 60.0);
  EXPECT_FALSE(seen.called);
}

// Reruns the client over libcurl. The server is a member, so it outlives TearDown, where the host
// drops outstanding requests; a transfer never loses its server first.
class CurlTransportTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    ASSERT_TRUE(server.ok());
    install(std::make_shared<engine::CurlHttpTransport>());
  }
  // Turns the callback into a return value by pumping frames until the client has nothing
  // outstanding. The checks are EXPECTs because ASSERT cannot be used in a function that returns a
  // value.
  Seen fetch(const std::string& path) {
    Seen seen;
    get(server.url(path), &seen);
    EXPECT_TRUE(pumpUntilDelivered());
    EXPECT_TRUE(seen.hadResponse);
    return seen;
  }
  LoopbackServer server;
};

TEST_F(CurlTransportTest, ABodyAndItsStatusComeBackWhateverTheStatus) {
  server.route("/ok", {200, "hello"});
  server.route("/gone", {500, "trouble"});
  const Seen ok = fetch("/ok");
  EXPECT_TRUE(ok.succeed);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hello");
  const Seen gone = fetch("/gone");
  // Success means that the transfer completed, not that the status was good: a 500 with a body
  // still succeeds, and callers have to look at the status themselves.
  EXPECT_TRUE(gone.succeed);
  EXPECT_EQ(gone.status, 500);
  EXPECT_EQ(gone.body, "trouble");
}

TEST_F(CurlTransportTest, RedirectsAreFollowedAtMostThreeTimesAndOnlyToHttp) {
  server.route("/picture", {200, "picture"});
  server.redirect("/r1", "/r2");
  server.redirect("/r2", "/r3");
  server.redirect("/r3", "/picture");
  server.redirect("/loop", "/loop");
  // One hop too many: /four, /r1, /r2 and /r3 use up the three redirects, and the fourth, to
  // /picture, is refused. Starting at /r1 takes exactly three.
  server.redirect("/four", "/r1");
  server.redirect("/to-file", "file:///etc/passwd");
  const Seen three = fetch("/r1");
  EXPECT_TRUE(three.succeed);
  EXPECT_EQ(three.body, "picture");

  for (const char* path : {"/loop", "/four", "/to-file"}) {
    SCOPED_TRACE(path);
    const Seen refused = fetch(path);
    EXPECT_FALSE(refused.succeed);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(refused.body, "");
  }
  size_t loops = 0;
  for (const std::string& t : server.targets()) loops += t == "/loop";
  EXPECT_EQ(loops, 4u);  // the first request and three redirects, no more
}

TEST_F(CurlTransportTest, ABodyOverTheLimitIsCutOffAndFailsWithOrWithoutItsLength) {
  const size_t limit = engine::HttpLimits().maxBodyBytes;
  EXPECT_EQ(limit, 2u * 1024 * 1024);
  // One byte over, 2097153, while /just-fits has exactly 2097152: the limit itself is still
  // allowed.
  LoopbackServer::Reply big{200, std::string(limit + 1, 'x')};
  server.route("/big", big);
  // route() stored a copy, so /big keeps its Content-Length. Without one, the size shows only as
  // the bytes arrive.
  big.withoutLength = true;
  server.route("/big-unannounced", big);
  server.route("/just-fits", {200, std::string(limit, 'y')});
  for (const char* path : {"/big", "/big-unannounced"}) {
    SCOPED_TRACE(path);
    const Seen cut = fetch(path);
    EXPECT_FALSE(cut.succeed);
    EXPECT_EQ(cut.error, "body larger than 2097152 bytes");
    EXPECT_EQ(cut.body, "");
  }
  const Seen fits = fetch("/just-fits");
  EXPECT_TRUE(fits.succeed);
  EXPECT_EQ(fits.body.size(), limit);
}

TEST_F(CurlTransportTest, AServerThatNeverAnswersTimesOut) {
  engine::HttpLimits quick;
  // Must stay well below the 10 s after which pumpUntil gives up. TearDown restores the limits,
  // since the client is shared between tests.
  quick.totalTimeoutSeconds = 0.5;
  client->setLimits(quick);
  LoopbackServer::Reply silent;
  silent.hang = true;
  server.route("/silent", silent);
  const Seen seen = fetch("/silent");
  EXPECT_FALSE(seen.succeed);
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(seen.error.find("imed out"), std::string::npos) << seen.error;
}

TEST_F(CurlTransportTest, AFetchUnderWayWhenTheClientGoesIsCancelledWithoutACallback) {
  // A client of its own, destroyed while its worker waits on a server that never answers.
  LoopbackServer::Reply silent;
  silent.hang = true;
  server.route("/silent", silent);
  Seen seen;
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner scope destroys this client while its request is still unanswered; the fixture's
    // shared client could not be ended that way.
    engine::HttpClient own;
    own.setTransport(std::make_shared<engine::CurlHttpTransport>());
    auto* request = new engine::HttpRequest();
    request->setUrl(server.url("/silent"));
    request->setResponseCallback(
        [&seen](engine::HttpClient*, engine::HttpResponse*) { seen.called = true; });
    own.send(request);
    request->release();
    // The server records a target once it has read the request, so a recorded one proves that the
    // fetch is under way before the client goes.
    EXPECT_TRUE(pumpUntil([&] { return !server.targets().empty(); }));
  }
  EXPECT_FALSE(seen.called);
  // Given up within curl's progress checks, long before the 30 s timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
