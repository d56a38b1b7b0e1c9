// AdsService: the kit's advertising service. The game only initialises it at launch; every ad
// request goes to the host activity instead.
//
// Depends on nothing. Usage: `kit::Services::ads()->init();`
#pragma once

namespace kit {

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void init() = 0;
};

}  // namespace kit
