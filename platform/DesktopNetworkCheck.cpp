// DesktopNetworkCheck: the routing tables and getifaddrs on a worker thread.
//
// Depends on getifaddrs, the /proc routing tables and NetworkState. Usage: see
// DesktopNetworkCheck.h.
#include "platform/DesktopNetworkCheck.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/NetworkState.h"

namespace {

constexpr unsigned kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned kRouteReject = 0x0200;  // RTF_REJECT

bool hexValue(const std::string& text, unsigned long long* out) {
  if (text.empty() || text.size() > 16) return false;
  unsigned long long v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    v = v * 16 + static_cast<unsigned>(d);
  }
  *out = v;
  return true;
}

bool allZero(const std::string& hex) {
  return !hex.empty() && std::all_of(hex.begin(), hex.end(), [](char c) { return c == '0'; });
}

bool routeUsable(const std::string& flags) {
  unsigned long long f = 0;
  return hexValue(flags, &f) && (f & kRouteUp) != 0 && (f & kRouteReject) == 0;
}

void addOnce(std::vector<std::string>* names, const std::string& name) {
  if (std::find(names->begin(), names->end(), name) == names->end()) names->push_back(name);
}

// An IPv4 address (host order) that can reach the internet: not 0/8, loopback, link-local or
// one of the three documentation networks. Private networks can, through a router.
bool reachesInternet(uint32_t a) {
  const uint32_t first = a >> 24;
  if (first == 0 || first == 127) return false;
  if ((a & 0xffff0000u) == 0xa9fe0000u) return false;  // 169.254/16
  if ((a & 0xffffff00u) == 0xc0000200u) return false;  // 192.0.2/24
  if ((a & 0xffffff00u) == 0xc6336400u) return false;  // 198.51.100/24
  if ((a & 0xffffff00u) == 0xcb007100u) return false;  // 203.0.113/24
  return first < 224;                                  // not multicast or reserved
}

// An IPv6 address that can reach the internet: global unicast (2000::/3) outside the
// documentation prefix 2001:db8::/32.
bool reachesInternet(const in6_addr& a) {
  const uint8_t* b = a.s6_addr;
  if ((b[0] & 0xe0) != 0x20) return false;
  return !(b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0d && b[3] == 0xb8);
}

bool addressReachesInternet(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    return reachesInternet(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
  }
  if (address->sa_family == AF_INET6) {
    return reachesInternet(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  }
  return false;
}

std::string readFile(const char* path) {
  std::ifstream file(path);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  return text.str();
}

}  // namespace

DesktopNetworkCheck& DesktopNetworkCheck::instance() {
  static DesktopNetworkCheck check;
  return check;
}

std::vector<std::string> DesktopNetworkCheck::defaultRouteInterfaces(
    const std::string& ipv4Routes, const std::string& ipv6Routes) {
  std::vector<std::string> names;
  // Iface Destination Gateway Flags RefCnt Use Metric Mask ..., under a heading line.
  std::istringstream v4(ipv4Routes);
  std::string line;
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refCnt, use, metric, mask;
    if (!(fields >> iface >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask)) {
      continue;
    }
    if (allZero(destination) && allZero(mask) && routeUsable(flags)) addOnce(&names, iface);
  }
  // Destination, its prefix length, source, its prefix length, next hop, metric, reference
  // count, use, flags, interface.
  std::istringstream v6(ipv6Routes);
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCnt, use, flags,
        iface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >>
          refCnt >> use >> flags >> iface)) {
      continue;
    }
    if (destination.size() == 32 && allZero(destination) && allZero(prefix) && routeUsable(flags)) {
      addOnce(&names, iface);
    }
  }
  return names;
}

bool DesktopNetworkCheck::isOnline(const ifaddrs* interfaces,
                                   const std::vector<std::string>& routed) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    if (!i->ifa_name || std::find(routed.begin(), routed.end(), i->ifa_name) == routed.end()) {
      continue;
    }
    const bool up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0;
    const bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
    if (up && !loopback && addressReachesInternet(i->ifa_addr)) return true;
  }
  return false;
}

bool DesktopNetworkCheck::isOnline() {
  const std::vector<std::string> routed =
      defaultRouteInterfaces(readFile("/proc/net/route"), readFile("/proc/net/ipv6_route"));
  if (routed.empty()) return false;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  const bool online = isOnline(interfaces, routed);
  freeifaddrs(interfaces);
  return online;
}

void DesktopNetworkCheck::setAnswer(int answer) {
  forced.store(answer == 0 || answer == 1 ? answer : -1);
}

void DesktopNetworkCheck::start() {
  std::lock_guard<std::mutex> lock(mutex);
  // A check takes microseconds, so the previous one has answered or is about to.
  if (worker.joinable()) worker.join();
  const int answer = forced.load();
  worker = std::thread([answer] { internetAvailable(answer >= 0 ? answer : isOnline() ? 1 : 0); });
}

void DesktopNetworkCheck::wait() {
  std::lock_guard<std::mutex> lock(mutex);
  if (worker.joinable()) worker.join();
}

DesktopNetworkCheck::~DesktopNetworkCheck() { wait(); }
