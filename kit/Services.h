// Services: where the game finds the kit's services. The host (or a test) installs its own;
// until it does, the desktop implementations answer.
//
// Depends on AdsService and FacebookService. Usage: `kit::Services::setFacebook(&recording);`
#pragma once

#include "kit/AdsService.h"
#include "kit/FacebookService.h"

namespace kit {

class Services {
 public:
  // The service in use: the one installed, else the desktop one. Never null.
  static AdsService* ads();
  static FacebookService* facebook();

  // Not owned: the caller keeps the service alive while it is installed. Null restores the
  // desktop service.
  static void setAds(AdsService* service);
  static void setFacebook(FacebookService* service);
};

}  // namespace kit
