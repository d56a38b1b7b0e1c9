// DesktopNetworkCheck: getifaddrs on a worker thread.
//
// Depends on getifaddrs and NetworkState. Usage: see DesktopNetworkCheck.h.
#include "platform/DesktopNetworkCheck.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/NetworkState.h"

DesktopNetworkCheck& DesktopNetworkCheck::instance() {
  static DesktopNetworkCheck check;
  return check;
}

bool DesktopNetworkCheck::isOnline(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    bool up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0;
    bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
    if (up && !loopback && i->ifa_addr) return true;
  }
  return false;
}

bool DesktopNetworkCheck::isOnline() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool online = isOnline(interfaces);
  freeifaddrs(interfaces);
  return online;
}

void DesktopNetworkCheck::start() {
  std::lock_guard<std::mutex> lock(mutex);
  // A check takes microseconds, so the previous one has answered or is about to.
  if (worker.joinable()) worker.join();
  worker = std::thread([] { internetAvailable(isOnline() ? 1 : 0); });
}

void DesktopNetworkCheck::wait() {
  std::lock_guard<std::mutex> lock(mutex);
  if (worker.joinable()) worker.join();
}

DesktopNetworkCheck::~DesktopNetworkCheck() { wait(); }
