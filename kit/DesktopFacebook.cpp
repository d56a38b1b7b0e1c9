// DesktopFacebook: a login that always fails, later, and Graph API requests that go nowhere.
#include "kit/DesktopFacebook.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace kit {

void DesktopFacebook::init() {
  engine::log("kit: facebook service ready (desktop: nobody logged in)");
}

void DesktopFacebook::login() {
  static const char* const why = "no Facebook app on the desktop";
  engine::log("kit: facebook login failed: %s", why);
  // Like a real service, the answer comes in a later frame, not inside the caller's login().
  engine::Director* director = engine::Director::getInstance();
  if (director == nullptr) return;
  director->runOnMainThread([this] {
    if (listener_ != nullptr) listener_->onLogin(false, why);
  });
}

void DesktopFacebook::api(const std::string& path, const std::string& method,
                          const std::map<std::string, std::string>& params,
                          const std::string& tag) {
  engine::log("kit: facebook api %s %s (%zu parameters, tag %s) dropped: not logged in",
              method.c_str(), path.c_str(), params.size(), tag.c_str());
}

}  // namespace kit
