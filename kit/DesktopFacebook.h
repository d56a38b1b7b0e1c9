// DesktopFacebook: the kit's Facebook service on a desktop. Given a Graph API server (its base
// URL) and an access token, it logs in for real: GET <base>/me?fields=id,name with the token
// as the access_token parameter; an answer naming the user logs them in, and the listener
// hears onLogin(true, ...) and then onGetUserInfo. Graph API requests of a logged-in user go to
// <base><path>?<parameters>&access_token=... and their answers come back through onAPI. Not
// configured, a login fails (in the next frame) with a message saying what is missing, and the
// game plays on as a guest.
//
// The token goes only into the request URLs: it is never logged and never part of a message
// to the listener. Every transfer goes through the engine's HTTP client (its limits apply);
// answers arrive on the main thread.
//
// Depends on FacebookService, GraphJson, the engine's HTTP client, director and log.
// Usage: `kit::DesktopFacebook fb; fb.configure(url, token); kit::Services::setFacebook(&fb);`
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/FacebookService.h"

namespace engine {
class HttpResponse;
}

namespace kit {

class DesktopFacebook : public FacebookService {
 public:
  DesktopFacebook();
  ~DesktopFacebook() override;

  // The server's base URL (http or https) and the access token; both empty: not configured.
  void configure(const std::string& graphUrl, const std::string& accessToken);
  bool isConfigured() const { return !graphUrl_.empty() && !token_.empty(); }

  void init() override;
  void setListener(FacebookListener* listener) override { listener_ = listener; }
  FacebookListener* getListener() const override { return listener_; }
  bool isLoggedIn() const override { return loggedIn_; }
  void login() override;
  void api(const std::string& path, const std::string& method,
           const std::map<std::string, std::string>& params, const std::string& tag) override;

  // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
  static std::string encode(const std::string& text);

 private:
  std::string urlFor(const std::string& path,
                     const std::map<std::string, std::string>& params) const;
  void reportLogin(bool ok, const std::string& message);
  // Sends a GET whose response reaches `handle` unless this service is gone by then.
  void get(const std::string& url,
           void (DesktopFacebook::*handle)(engine::HttpResponse*, const std::string&),
           const std::string& tag);
  void loginAnswer(engine::HttpResponse* response, const std::string& tag);
  void apiAnswer(engine::HttpResponse* response, const std::string& tag);

  FacebookListener* listener_ = nullptr;
  std::string graphUrl_;
  std::string token_;
  bool loggedIn_ = false;
  bool loggingIn_ = false;
  // Callbacks hold a weak copy: a response that arrives after the service is gone is dropped.
  std::shared_ptr<DesktopFacebook*> self_;
};

}  // namespace kit
