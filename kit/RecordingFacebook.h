// RecordingFacebook: the kit's Facebook service for tests. It remembers every request in
// order, lets the test decide the login state and play the service's answers back to the
// listener.
//
// Depends on FacebookService. Usage:
//   kit::RecordingFacebook fb; kit::Services::setFacebook(&fb); ... EXPECT_EQ(fb.calls[0], "init");
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/FacebookService.h"

namespace kit {

class RecordingFacebook : public FacebookService {
 public:
  struct ApiRequest {
    std::string path;
    std::string method;
    std::map<std::string, std::string> params;
    std::string tag;
  };

  void init() override { calls.push_back("init"); }
  void setListener(FacebookListener* l) override {
    calls.push_back("setListener");
    listener = l;
  }
  FacebookListener* getListener() const override { return listener; }
  bool isLoggedIn() const override { return loggedIn; }
  // Only recorded: the test answers with listener->onLogin(...) when it wants to.
  void login() override { calls.push_back("login"); }
  void api(const std::string& path, const std::string& method,
           const std::map<std::string, std::string>& params, const std::string& tag) override {
    calls.push_back("api");
    requests.push_back({path, method, params, tag});
  }

  bool loggedIn = false;
  FacebookListener* listener = nullptr;
  std::vector<std::string> calls;    // "init", "setListener", "login", "api", in order
  std::vector<ApiRequest> requests;  // one per "api" call
};

}  // namespace kit
