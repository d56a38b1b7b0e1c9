// The network check: the desktop check over the routing tables and the interface list, its
// forced answer, its answer from another thread, and the recorder standing in for the host.
#include <arpa/inet.h>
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

// A hand-made interface list: name, flags and an address (IPv4 or IPv6 text, or none). The
// list is made by list(), inside the object that answers it, so a copied case is still sound.
class Interfaces {
 public:
  // Keeps the two text pointers as given, so they must outlive the object; the cases pass
  // literals. Returning the object lets several addresses be chained, one entry each, even for the
  // same interface name.
  Interfaces& add(const char* name, unsigned flags, const char* address) {
    entries.push_back({name, flags, address});
    return *this;
  }
  // Both vectors get their full size before the loop, because the nodes point into them and growth
  // would move what they point to. The result belongs to this object and holds until the next
  // list() call or until the object goes.
  const ifaddrs* list() {
    nodes.assign(entries.size(), ifaddrs{});
    addresses.assign(entries.size(), sockaddr_storage{});
    for (size_t i = 0; i < entries.size(); ++i) {
      ifaddrs& node = nodes[i];
      sockaddr_storage& a = addresses[i];
      node.ifa_name = const_cast<char*>(entries[i].name);
      node.ifa_flags = entries[i].flags;
      node.ifa_next = i + 1 < entries.size() ? &nodes[i + 1] : nullptr;
      const char* text = entries[i].address;
      // The node keeps its null ifa_addr, which is how getifaddrs shows an interface without an
      // address.
      if (!text) continue;
      // inet_pton returns 1 only for text of the family asked for, so trying IPv4 and then IPv6
      // finds the family, which is then written beside the parsed address.
      if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in*>(&a)->sin_addr) == 1) {
        a.ss_family = AF_INET;
      } else if (inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr) == 1) {
        a.ss_family = AF_INET6;
      } else {
        ADD_FAILURE() << "not an address: " << text;
        continue;
      }
      node.ifa_addr = reinterpret_cast<sockaddr*>(&a);
    }
    return nodes.empty() ? nullptr : &nodes[0];
  }

 private:
  struct Entry {
    const char* name;
    unsigned flags;
    const char* address;
  };
  std::vector<Entry> entries;
  std::vector<ifaddrs> nodes;
  std::vector<sockaddr_storage> addresses;
};

// Online needs both flags: IFF_UP alone is the "up without carrier" case below.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

// The routing tables of a machine with an interface up and a default route, but only addresses
// kept for documentation and private IPv6 ones: a machine with no internet.
const char* kIpv4Routes =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// The second route is the default one, with an all-zero destination and prefix length 00. The
// first is a network route; the third has a zero destination too, but sits on lo with flags
// 00200200, whose lowest bit, the up bit, is clear.
const char* kIpv6Routes =
    "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

TEST(DesktopNetworkCheck, DefaultRoutesAreReadFromBothTables) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string v4, v6;
    Names routed;
  };
  // The IPv4 default routes here have a zero destination and mask. Of those, flags 0003 pass and
  // 0002 do not, as the up bit 1 is missing; mask 00FFFFFF belongs to a network route. In the
  // second case eth0 is the default in both tables yet is expected once.
  const std::vector<Case> cases = {
      {"none at all", "", "", {}},
      {"both tables (the reject route of lo left out)", kIpv4Routes, kIpv6Routes, {"eth0"}},
      {"IPv4 only, a network route is not a default one",
       "Iface Destination Gateway Flags RefCnt Use Metric Mask\n"
       "wlan0 0000A8C0 00000000 0001 0 0 0 00FFFFFF\n"
       "wlan0 00000000 0100A8C0 0003 0 0 600 00000000\n",
       "",
       {"wlan0"}},
      {"a default route that is not up",
       "Iface Destination Gateway Flags RefCnt Use Metric Mask\n"
       "eth1 00000000 0100A8C0 0002 0 0 0 00000000\n",
       "",
       {}},
      {"IPv6 only",
       "",
       "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
       "fe800000000000000000000000000001 00000400 00000002 00000000 00000003 wwan0\n",
       {"wwan0"}},
      {"damaged lines", "eth0 00000000\nbroken\n\n", "0000 00 x\n", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopNetworkCheck::defaultRouteInterfaces(c.v4, c.v6), c.routed) << c.name;
  }
}

TEST(DesktopNetworkCheck, OnlineNeedsARoutedInterfaceUpWithAnAddressThatReachesTheInternet) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    Interfaces interfaces;
    Names routed;
    bool online;
  };
  std::vector<Case> cases;
  cases.push_back({"no interfaces", Interfaces(), {"eth0"}, false});
  cases.push_back(
      {"loopback only", Interfaces().add("lo", kUp | IFF_LOOPBACK, "127.0.0.1"), {"lo"}, false});
  // A private IPv4 address counts as online, since a router can translate it; the private IPv6
  // address fd00::2 further down does not.
  cases.push_back(
      {"private network behind a router",
       Interfaces().add("lo", kUp | IFF_LOOPBACK, "127.0.0.1").add("eth0", kUp, "192.168.1.20"),
       {"eth0"},
       true});
  cases.push_back(
      {"no default route", Interfaces().add("eth0", kUp, "192.168.1.20"), Names{}, false});
  // Each interface meets part of the conditions: eth0 is up but not routed, wlan0 is routed but
  // down. They have to hold together on one interface.
  cases.push_back({"the default route leaves through another interface",
                   Interfaces().add("eth0", kUp, "10.0.0.2").add("wlan0", 0, "10.1.0.2"),
                   {"wlan0"},
                   false});
  cases.push_back({"down", Interfaces().add("eth0", 0, "10.0.0.2"), {"eth0"}, false});
  cases.push_back(
      {"up without carrier", Interfaces().add("eth0", IFF_UP, "10.0.0.2"), {"eth0"}, false});
  cases.push_back({"up without address", Interfaces().add("eth0", kUp, nullptr), {"eth0"}, false});
  cases.push_back({"documentation and private IPv6 addresses only (no internet)",
                   Interfaces()
                       .add("eth0", kUp, "192.0.2.2")
                       .add("eth0", kUp, "fd00::2")
                       .add("eth0", kUp, "fe80::fc:ff:fe00:1"),
                   {"eth0"},
                   false});
  cases.push_back({"the other documentation networks and link-local",
                   Interfaces()
                       .add("eth0", kUp, "198.51.100.7")
                       .add("eth0", kUp, "203.0.113.9")
                       .add("eth0", kUp, "169.254.3.4")
                       .add("eth0", kUp, "2001:db8::5"),
                   {"eth0"},
                   false});
  // One usable address is enough: the link-local fe80::1 comes first and must not settle the
  // answer for eth0.
  cases.push_back({"a global IPv6 address",
                   Interfaces().add("eth0", kUp, "fe80::1").add("eth0", kUp, "2a01:4f8::7"),
                   {"eth0"},
                   true});
  cases.push_back(
      {"a public IPv4 address", Interfaces().add("ppp0", kUp, "81.2.69.160"), {"ppp0"}, true});
  for (Case& c : cases) {
    EXPECT_EQ(DesktopNetworkCheck::isOnline(c.interfaces.list(), c.routed), c.online) << c.name;
  }
}

TEST(DesktopNetworkCheck, AForcedAnswerTakesThePlaceOfTheCheckUntilItIsTakenBack) {
  // One object shared by the whole process, so a forced answer would stay in force for later
  // tests; setting -1 below takes it back.
  DesktopNetworkCheck& check = DesktopNetworkCheck::instance();
  for (int answer : {1, 0, 1}) {
    check.setAnswer(answer);
    // Starts from the opposite value, so an answer that never arrived can't pass for the right
    // one.
    isCheckInternet = 1 - answer;
    HelperClass::CheckNetwork();
    // The answer is written from another thread, so a read before wait() could still see the old
    // value.
    check.wait();
    EXPECT_EQ(isCheckInternet.load(), answer);
  }
  check.setAnswer(-1);
  EXPECT_EQ(check.forcedAnswer(), -1);
  // Asks the machine itself, so the test holds with or without a network, as long as that does not
  // change before the check below.
  const int real = DesktopNetworkCheck::isOnline() ? 1 : 0;
  isCheckInternet = 1 - real;
  HelperClass::CheckNetwork();
  check.wait();
  EXPECT_EQ(isCheckInternet.load(), real);
}

TEST(DesktopNetworkCheck, AnswersThroughInternetAvailableFromAnotherThread) {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::thread::id answeredOn;
  // The sink writes to locals of this test from the answering thread, so it is removed only after
  // wait(), and the reads after that need no lock.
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
  // On the heap so that the test can delete it, and the recorder with it, halfway through.
  auto* extras = new Extras();
  RecordingExtrasImpl* host = RecordingExtrasImpl::installInto(extras);
  host->setClock(nullptr);

  // 7 is neither answer, so finding it again shows that nothing was written.
  isCheckInternet = 7;
  HelperClass::CheckNetwork();  // no answer chosen: nothing arrives
  EXPECT_EQ(isCheckInternet.load(), 7);
  host->setNetworkAnswer(0);
  HelperClass::CheckNetwork();
  // Read without a wait(): the recorder answers inside the CheckNetwork call, unlike the desktop
  // check.
  EXPECT_EQ(isCheckInternet.load(), 0);
  host->setNetworkAnswer(1);
  HelperClass::CheckNetwork();
  EXPECT_EQ(isCheckInternet.load(), 1);
  // The unanswered check is recorded too, hence three lines for two answers.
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
