// HelperClass: the one host call outside the Extras facade, the network check.
//
// CheckNetwork asks the host whether the device is online; the answer comes later, on another
// thread, through internetAvailable (isCheckInternet). Inside a Java VM the host activity's
// CheckNetwork does the work; on the desktop DesktopNetworkCheck does.
//
// Depends on JniHelper (inside a VM) and DesktopNetworkCheck. Usage: `HelperClass::CheckNetwork();`
#pragma once

#include <functional>

class HelperClass {
 public:
  static void CheckNetwork();

  // Puts another check in CheckNetwork's place (tests: an answer chosen by the test, on the
  // calling thread); an empty function restores the platform's own.
  static void setNetworkCheckForTesting(std::function<void()> check);
};
