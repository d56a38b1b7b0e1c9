// FacebookService: the kit's social-login service (login state, login, Graph API requests).
//
// Results arrive later through the registered FacebookListener, on the main thread.
//
// Depends on FacebookListener. Usage: `if (!kit::Services::facebook()->isLoggedIn()) ...->login();`
#pragma once

#include <map>
#include <string>

#include "kit/FacebookListener.h"

namespace kit {

class FacebookService {
 public:
  virtual ~FacebookService() = default;

  virtual void init() = 0;
  // The listener is not owned; null stops the callbacks.
  virtual void setListener(FacebookListener* listener) = 0;
  virtual FacebookListener* getListener() const = 0;
  virtual bool isLoggedIn() const = 0;
  virtual void login() = 0;
  // A Graph API request; the answer comes back through onAPI with the same tag.
  virtual void api(const std::string& path, const std::string& method,
                   const std::map<std::string, std::string>& params, const std::string& tag) = 0;
};

}  // namespace kit
