// The network check: the desktop check over the interface list, its answer from another
// thread, and the recorder standing in for the host.
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/DesktopNetworkCheck.h"
#include "platform/Extras.h"
#include "platform/HelperClass.h"
#include "platform/NetworkState.h"
#include "platform/RecordingExtrasImpl.h"

namespace {

// A hand-made interface list: name, flags, with or without an address.
class Interfaces {
 public:
  Interfaces& add(const char* name, unsigned flags, bool withAddress) {
    nodes.push_back(ifaddrs{});
    ifaddrs& node = nodes.back();
    node.ifa_name = const_cast<char*>(name);
    node.ifa_flags = flags;
    node.ifa_addr = withAddress ? reinterpret_cast<sockaddr*>(&address) : nullptr;
    return *this;
  }
  const ifaddrs* list() {
    for (size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i].ifa_next = &nodes[i + 1];
    return nodes.empty() ? nullptr : &nodes[0];
  }

 private:
  std::vector<ifaddrs> nodes;
  sockaddr_in address{};
};

constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(DesktopNetworkCheck, OnlineMeansAnInterfaceBesidesLoopbackIsUpWithAnAddress) {
  struct Case {
    const char* name;
    Interfaces interfaces;
    bool online;
  };
  std::vector<Case> cases;
  cases.push_back({"no interfaces", Interfaces(), false});
  cases.push_back({"loopback only", Interfaces().add("lo", kUp | IFF_LOOPBACK, true), false});
  cases.push_back({"ethernet up",
                   Interfaces().add("lo", kUp | IFF_LOOPBACK, true).add("eth0", kUp, true), true});
  cases.push_back({"ethernet down", Interfaces().add("eth0", 0, true), false});
  cases.push_back({"up without carrier", Interfaces().add("eth0", IFF_UP, true), false});
  cases.push_back({"up without address", Interfaces().add("wlan0", kUp, false), false});
  cases.push_back(
      {"second of several",
       Interfaces().add("eth0", 0, true).add("wlan0", kUp, false).add("wlan0", kUp, true), true});
  for (Case& c : cases) {
    EXPECT_EQ(DesktopNetworkCheck::isOnline(c.interfaces.list()), c.online) << c.name;
  }
}

TEST(DesktopNetworkCheck, AnswersThroughInternetAvailableFromAnotherThread) {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::thread::id answeredOn;
  engine::setLogSink([&](int, const std::string&, const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(line);
    answeredOn = std::this_thread::get_id();
  });
  int expected = DesktopNetworkCheck::isOnline() ? 1 : 0;
  isCheckInternet = 1 - expected;
  HelperClass::CheckNetwork();  // no Java VM, no test check: the desktop one
  DesktopNetworkCheck::instance().wait();
  engine::setLogSink(nullptr);
  EXPECT_EQ(isCheckInternet.load(), expected);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Call Back from InternetAvailable==" + std::to_string(expected));
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST(RecordingExtrasImpl, StandsInForTheHostsNetworkCheckWhileInstalled) {
  auto* extras = new Extras();
  RecordingExtrasImpl* host = RecordingExtrasImpl::installInto(extras);
  host->setClock(nullptr);

  isCheckInternet = 7;
  HelperClass::CheckNetwork();  // no answer chosen: nothing arrives
  EXPECT_EQ(isCheckInternet.load(), 7);
  host->setNetworkAnswer(0);
  HelperClass::CheckNetwork();
  EXPECT_EQ(isCheckInternet.load(), 0);
  host->setNetworkAnswer(1);
  HelperClass::CheckNetwork();
  EXPECT_EQ(isCheckInternet.load(), 1);
  EXPECT_EQ(host->lines(),
            (std::vector<std::string>{"CheckNetwork()@0", "CheckNetwork()@0", "CheckNetwork()@0"}));

  // Once the recorder is gone the desktop check answers again, and nothing dangles.
  delete extras;
  int expected = DesktopNetworkCheck::isOnline() ? 1 : 0;
  isCheckInternet = 1 - expected;
  HelperClass::CheckNetwork();
  DesktopNetworkCheck::instance().wait();
  EXPECT_EQ(isCheckInternet.load(), expected);
}

}  // namespace
