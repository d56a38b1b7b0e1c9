// DesktopNetworkCheck: the network check of a desktop host. On a worker thread it decides
// whether the machine can reach the internet and answers through internetAvailable from there,
// the way a phone's host answers from one of its own threads. It sends nothing: it reads the
// routing tables and the interface list. Online means a default route (IPv4 or IPv6) through an
// interface that is up, is not loopback and has an address that can reach the internet (not
// link-local, not from the ranges kept for documentation, and for IPv6 a global one). A forced
// answer (setAnswer) takes the place of the check: tests and the scripted input use it.
//
// Depends on getifaddrs, /proc/net/route, /proc/net/ipv6_route and NetworkState. Usage:
//   DesktopNetworkCheck::instance().start();
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ifaddrs;

class DesktopNetworkCheck {
 public:
  static DesktopNetworkCheck& instance();

  // Starts one check; its answer arrives on the worker thread.
  void start();
  // Blocks until the check started last has answered.
  void wait();

  // 1 or 0: every check answers that from now on, without looking; -1: the real check again.
  void setAnswer(int answer);
  int forcedAnswer() const { return forced.load(); }

  // The interfaces that carry a default route, from the text of /proc/net/route and of
  // /proc/net/ipv6_route (either may be empty). Routes that are down or reject are left out.
  static std::vector<std::string> defaultRouteInterfaces(const std::string& ipv4Routes,
                                                         const std::string& ipv6Routes);
  // True when one of the routed interfaces of the list is up and running, is not loopback
  // and has an address that can reach the internet.
  static bool isOnline(const ifaddrs* interfaces, const std::vector<std::string>& routed);
  // The same over the machine's tables and interfaces now; false when they cannot be read.
  static bool isOnline();

  ~DesktopNetworkCheck();

 private:
  DesktopNetworkCheck() = default;
  std::mutex mutex;
  std::thread worker;
  std::atomic<int> forced{-1};
};
