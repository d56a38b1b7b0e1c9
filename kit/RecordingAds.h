// RecordingAds: the kit's ad service for tests; it remembers every call in order.
//
// Depends on AdsService. Usage: `kit::RecordingAds ads; kit::Services::setAds(&ads);`
#pragma once

#include <string>
#include <vector>

#include "kit/AdsService.h"

namespace kit {

class RecordingAds : public AdsService {
 public:
  void init() override { calls.push_back("init"); }
  std::vector<std::string> calls;
};

}  // namespace kit
