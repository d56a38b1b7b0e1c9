// DesktopFacebook: the kit's Facebook service on a desktop, where there is no Facebook app.
// Nobody is logged in; a login attempt logs why it fails and reports the failure to the
// listener in the next frame; Graph API requests are logged and dropped.
//
// Depends on FacebookService, the engine's director (next-frame delivery) and log.
// Usage: `kit::DesktopFacebook fb; fb.setListener(listener); fb.login();`
#pragma once

#include <map>
#include <string>

#include "kit/FacebookService.h"

namespace kit {

class DesktopFacebook : public FacebookService {
 public:
  void init() override;
  void setListener(FacebookListener* listener) override { listener_ = listener; }
  FacebookListener* getListener() const override { return listener_; }
  bool isLoggedIn() const override { return false; }
  void login() override;
  void api(const std::string& path, const std::string& method,
           const std::map<std::string, std::string>& params, const std::string& tag) override;

 private:
  FacebookListener* listener_ = nullptr;
};

}  // namespace kit
