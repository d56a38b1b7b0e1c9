// DesktopAds: the kit's ad service on a desktop, where there is no ad network. Initialising
// it only logs.
//
// Depends on AdsService and the engine's log. Usage: `kit::DesktopAds ads; ads.init();`
#pragma once

#include "kit/AdsService.h"

namespace kit {

class DesktopAds : public AdsService {
 public:
  void init() override;
};

}  // namespace kit
