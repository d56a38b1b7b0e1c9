// The native-services facade: forwarding, defaults, the desktop implementation and the
// recording one with its virtual time stamps.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "platform/Extras.h"
#include "platform/ExtrasImplDesktop.h"
#include "platform/RecordingExtrasImpl.h"

namespace {

// Every request of the facade, with arguments that show they are passed through unchanged.
void everyRequest(Extras& extras) {
  extras.doVibrate();
  extras.loadAds(1);
  extras.showAds(2);
  extras.hideAds(-1);
  extras.signInUser();
  extras.signOutUser();
  extras.showAllAchievements();
  extras.showAllLeaderboards();
  extras.unlockAchievementThis("first_win");
  extras.incrementAchievementThis("sixes", 3);
  extras.updateLeaderboardThis("wins", -7L);
  extras.showShareContent();
  extras.openAppStore();
  extras.showFBPage();
  extras.showTwitterPage();
  extras.openMoreGamePage();
}

// Kept in the order of the calls in everyRequest, since the whole list is compared at once: a
// request added there needs its line here at the same place. Each text is the call with its
// arguments and, after the @, its time stamp, which is 0 because the test takes the recorder's
// clock away.
const std::vector<std::string> kEveryRequest = {
    "doVibrate()@0",
    "loadAds(1)@0",
    "showAds(2)@0",
    "hideAds(-1)@0",
    "signInUser()@0",
    "signOutUser()@0",
    "showAllAchievements()@0",
    "showAllLeaderboards()@0",
    "unlockAchievementThis(first_win)@0",
    "incrementAchievementThis(sixes, 3)@0",
    "updateLeaderboardThis(wins, -7)@0",
    "showShareContent()@0",
    "openAppStore()@0",
    "showFBPage()@0",
    "showTwitterPage()@0",
    "openMoreGamePage()@0",
};

// Log lines from any thread.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this, so the capture must outlive every line logged through it; the
    // destructor takes the sink out before the members go.
    engine::setLogSink([this](int, const std::string&, const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(line);
    });
  }
  ~LogCapture() { engine::setLogSink(nullptr); }
  // A copy made under the lock, so the caller can compare it while other threads still log.
  std::vector<std::string> taken() {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
  }

 private:
  std::mutex mutex;
  std::vector<std::string> lines;
};

TEST(Extras, ForwardsEveryRequestWithItsArguments) {
  Extras extras;
  RecordingExtrasImpl* host = RecordingExtrasImpl::installInto(&extras);
  host->setClock(nullptr);
  everyRequest(extras);
  EXPECT_EQ(host->lines(), kEveryRequest);
  // The ad requests are a filtered view of the same record: three of the sixteen, in the order
  // they came.
  EXPECT_EQ(host->adLines(),
            (std::vector<std::string>{"loadAds(1)@0", "showAds(2)@0", "hideAds(-1)@0"}));
  EXPECT_FALSE(extras.isInternetConnected());
}

TEST(Extras, WithoutImplementationRequestsAreDroppedAndTextsDefault) {
  Extras extras;  // createObject not called: no implementation
  ASSERT_EQ(extras.getImpl(), nullptr);
  everyRequest(extras);
  EXPECT_STREQ(extras.getUniqueID(), "TOLVEN1234567890");
  EXPECT_EQ(extras.getVersion(), "1.0.0");
}

TEST(Extras, TextQueriesFallBackOnlyWhenTheHostHasNothing) {
  // hostID is a plain pointer because null and empty mean different things for it, while an empty
  // hostVersion already means that the host has no answer.
  struct Case {
    const char* name;
    const char* hostID;
    std::string hostVersion;
    std::string uniqueID;
    std::string version;
  };
  const Case cases[] = {
      {"host answers", "ABC123", "2.0.1", "ABC123", "2.0.1"},
      {"null id, empty version", nullptr, "", "TOLVEN1234567890", "1.0.0"},
      // An empty identifier is an answer (a host whose method returned null), not a gap.
      {"empty id", "", "3", "", "3"},
  };
  for (const Case& c : cases) {
    Extras extras;
    RecordingExtrasImpl* host = RecordingExtrasImpl::installInto(&extras);
    host->setUniqueID(c.hostID);
    host->setVersion(c.hostVersion);
    // Made a string first so that the texts are compared and not the pointers.
    EXPECT_EQ(std::string(extras.getUniqueID()), c.uniqueID) << c.name;
    EXPECT_EQ(extras.getVersion(), c.version) << c.name;
  }
}

TEST(Extras, OutsideAJavaVmTheDesktopImplementationLogsEachRequest) {
  // In place before create(), and the list below is compared whole, so creating the facade and
  // asking for its two texts must log nothing.
  LogCapture log;
  Extras* extras = Extras::create();
  EXPECT_NE(dynamic_cast<ExtrasImplDesktop*>(extras->getImpl()), nullptr);
  EXPECT_STREQ(extras->getUniqueID(), "TOLVEN1234567890");
  EXPECT_EQ(extras->getVersion(), "1.0.0");
  extras->loadAds(2);
  extras->updateLeaderboardThis("wins", -3L);
  extras->openAppStore();
  EXPECT_EQ(log.taken(), (std::vector<std::string>{"Extras: loadAds(2)",
                                                   "Extras: updateLeaderboardThis(wins, -3)",
                                                   "Extras: openAppStore()"}));
  delete extras;
}

TEST(RecordingExtrasImpl, StampsRequestsWithTheDirectorsVirtualTime) {
  engine::Director director;
  // Set before any request, since this test leaves the recorder's clock as installed and the
  // stamps follow this director's frames.
  engine::Director::setInstance(&director);
  Extras extras;
  RecordingExtrasImpl* host = RecordingExtrasImpl::installInto(&extras);
  extras.loadAds(2);
  director.stepFrame(1.0);
  extras.showAds(2);
  director.stepFrame(180.25);
  extras.hideAds(1);
  director.stepFrame(0.0004);  // below a millisecond: shown rounded
  extras.openAppStore();
  EXPECT_EQ(host->lines(),
            (std::vector<std::string>{"loadAds(2)@0", "showAds(2)@1", "hideAds(1)@181.25",
                                      "openAppStore()@181.25"}));
  ASSERT_EQ(host->requests().size(), 4u);
  // The record keeps the full sum, 1.0 + 180.25 + 0.0004 = 181.2504, while its line rounds to
  // 181.25. The count is asserted first because index 3 is read here.
  EXPECT_DOUBLE_EQ(host->requests()[3].time, 181.2504);
  host->clear();
  EXPECT_TRUE(host->lines().empty());
  // The director is a local, so the instance set above has to be cleared before the test returns.
  engine::Director::setInstance(nullptr);
}

}  // namespace
