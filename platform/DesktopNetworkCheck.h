// DesktopNetworkCheck: the network check of a desktop host. It looks for a network interface
// other than loopback that is up and has an address, on a worker thread, and answers through
// internetAvailable from there, the way a phone's host answers from one of its own threads.
//
// Depends on getifaddrs and NetworkState. Usage: `DesktopNetworkCheck::instance().start();`
#pragma once

#include <mutex>
#include <thread>

struct ifaddrs;

class DesktopNetworkCheck {
 public:
  static DesktopNetworkCheck& instance();

  // Starts one check; its answer arrives on the worker thread.
  void start();
  // Blocks until the check started last has answered.
  void wait();

  // True when some interface of the list is up, is not loopback and has an address.
  static bool isOnline(const ifaddrs* interfaces);
  // The same over the machine's interfaces now; false when they cannot be read.
  static bool isOnline();

  ~DesktopNetworkCheck();

 private:
  DesktopNetworkCheck() = default;
  std::mutex mutex;
  std::thread worker;
};
