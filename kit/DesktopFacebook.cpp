// DesktopFacebook: login and Graph API requests against the server the host names.
#include "kit/DesktopFacebook.h"

#include "engine/core/Director.h"
#include "engine/core/HttpClient.h"
#include "engine/core/HttpRequest.h"
#include "engine/core/HttpResponse.h"
#include "engine/core/Log.h"
#include "kit/GraphJson.h"

namespace kit {

namespace {

// Turns login and API calls into HTTP GETs whose answers come back to loginAnswer or apiAnswer.
// Both go through urlFor, which adds the token, and get, which ties the callback to a weak copy of
// self_. A login has to succeed before api sends a request; loggedIn_ and loggingIn_ carry that
// state from one call to the next. The handlers ask failureOf first and read the body only when it
// finds nothing wrong.
const char* const kNotConfigured =
    "no Graph API server given (start the game with --graph-url URL --graph-token-file FILE); "
    "playing as a guest";

bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

// Why a response is no answer, or empty when it is one.
std::string failureOf(engine::HttpResponse* response) {
  // The null test comes first because the checks below dereference the response.
  if (!response) return "no response";
  if (!response->isSucceed()) return response->getErrorBuffer();
  // The transfer itself can succeed and still bring an error page: 204 passes, 404 becomes "the
  // server answered HTTP 404".
  if (!isSuccessStatus(response->getResponseCode()))
    return "the server answered HTTP " + std::to_string(response->getResponseCode());
  return "";
}

// Call it only after failureOf came back empty, since the response is dereferenced unchecked.
std::string bodyOf(engine::HttpResponse* response) {
  const std::vector<char>& body = *response->getResponseData();
  return std::string(body.begin(), body.end());
}

}  // namespace

// self_ holds this service's address and is its one lasting owner, so the weak copies in callbacks
// expire when the service is destroyed.
DesktopFacebook::DesktopFacebook() : self_(std::make_shared<DesktopFacebook*>(this)) {}

DesktopFacebook::~DesktopFacebook() = default;

void DesktopFacebook::configure(const std::string& graphUrl, const std::string& accessToken) {
  graphUrl_ = graphUrl;
  while (!graphUrl_.empty() && graphUrl_.back() == '/') graphUrl_.pop_back();
  token_ = accessToken;
  // A login made with the earlier server or token does not count for the new one.
  loggedIn_ = false;
}

void DesktopFacebook::init() {
  if (isConfigured()) {
    engine::log("kit: facebook service ready (desktop: Graph API server %s)",
                engine::logSafeUrl(graphUrl_).c_str());
  } else {
    engine::log("kit: facebook service ready (desktop: no Graph API server, nobody logged in)");
  }
}

std::string DesktopFacebook::encode(const std::string& text) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned: a negative char would make c >> 4 index before the start of
  // hex.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      // The high four bits come first, then the low four: a space (0x20) becomes "%20", and a
      // two-byte UTF-8 letter becomes two such groups.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string DesktopFacebook::urlFor(const std::string& path,
                                    const std::map<std::string, std::string>& params) const {
  std::string url = graphUrl_;
  // The path names Graph API nodes and edges ("/me", "/me/friends"): each segment is encoded.
  size_t start = 0;
  while (start < path.size()) {
    while (start < path.size() && path[start] == '/') ++start;
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Empty segments are skipped, so "/me//friends/" ends up as "/me/friends".
    if (end > start) url += "/" + encode(path.substr(start, end - start));
    start = end;
  }
  // The first parameter follows "?", later ones "&"; with no parameters the token itself takes the
  // "?".
  char separator = '?';
  for (const auto& p : params) {
    url += separator + encode(p.first) + "=" + encode(p.second);
    separator = '&';
  }
  url += separator;
  url += "access_token=" + encode(token_);
  return url;
}

void DesktopFacebook::get(const std::string& url,
                          void (DesktopFacebook::*handle)(engine::HttpResponse*,
                                                          const std::string&),
                          const std::string& tag) {
  auto* request = new engine::HttpRequest();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setTag(tag);
  std::weak_ptr<DesktopFacebook*> weak = self_;
  request->setResponseCallback(
      [weak, handle, tag](engine::HttpClient*, engine::HttpResponse* response) {
        // The lock fails once the service is gone, and the answer is then dropped before the
        // member call could touch it.
        if (auto self = weak.lock()) ((*self)->*handle)(response, tag);
      });
  engine::HttpClient::getInstance()->send(request);
  // Gives up the reference that new created, so the request must not be used here after this.
  request->release();
}

void DesktopFacebook::reportLogin(bool ok, const std::string& message) {
  // The listener is looked up when the answer arrives, so one set or cleared after login() began
  // is respected.
  if (listener_) listener_->onLogin(ok, message);
}

void DesktopFacebook::login() {
  if (!isConfigured()) {
    engine::log("kit: facebook login failed: %s", kNotConfigured);
    // Like a real service, the answer comes in a later frame, not inside the caller's login().
    engine::Director* director = engine::Director::getInstance();
    if (director == nullptr) return;
    std::weak_ptr<DesktopFacebook*> weak = self_;
    director->runOnMainThread([weak] {
      if (auto self = weak.lock()) (*self)->reportLogin(false, kNotConfigured);
    });
    return;
  }
  // A second call sends nothing and gets no callback of its own; the listener hears the first
  // request's answer.
  if (loggingIn_) {
    engine::log("kit: facebook login already under way");
    return;
  }
  loggingIn_ = true;
  engine::log("kit: facebook login: asking %s who the token belongs to",
              engine::logSafeUrl(graphUrl_).c_str());
  get(urlFor("/me", {{"fields", "id,name"}}), &DesktopFacebook::loginAnswer, "login");
}

void DesktopFacebook::loginAnswer(engine::HttpResponse* response, const std::string&) {
  // Cleared before any outcome is handled, so a listener may call login() again from inside
  // onLogin.
  loggingIn_ = false;
  std::string why = failureOf(response);
  FacebookUserInfo user;
  if (why.empty()) {
    const std::string body = bodyOf(response);
    std::string missing;
    // A failed id read fills why directly and skips the name; a good id with a failed name read
    // leaves its reason in missing, which is then moved to why.
    if (readGraphString(body, {"id"}, &user.userId, &why) &&
        !readGraphString(body, {"name"}, &user.name, &missing)) {
      why = missing;
    }
    // A prefix test: reasons like "no "id" string in it" get the clearer wording, while "not JSON:
    // ..." stays, as "not" lacks the space after "no".
    if (!why.empty() && why.rfind("no ", 0) == 0)
      why = "the answer names no user (no \"id\" and \"name\" strings)";
  }
  if (!why.empty()) {
    engine::log("kit: facebook login failed: %s", engine::logSafe(why).c_str());
    reportLogin(false, "the Graph API server did not log us in: " + why);
    return;
  }
  // Set before the callbacks, so the listener can already call api() from onLogin.
  loggedIn_ = true;
  reportLogin(true, "logged in");
  // Tested again because onLogin may have removed the listener.
  if (listener_) listener_->onGetUserInfo(user);
}

void DesktopFacebook::api(const std::string& path, const std::string& method,
                          const std::map<std::string, std::string>& params,
                          const std::string& tag) {
  // A dropped request gives no onAPI call, so a caller must not wait for one.
  if (!loggedIn_) {
    engine::log("kit: facebook api %s %s (tag %s) dropped: not logged in", method.c_str(),
                path.c_str(), tag.c_str());
    return;
  }
  if (method != "GET") {
    engine::log("kit: facebook api %s %s (tag %s) dropped: only GET is sent", method.c_str(),
                path.c_str(), tag.c_str());
    return;
  }
  get(urlFor(path, params), &DesktopFacebook::apiAnswer, tag);
}

// A failure ends in the log only; the listener hears of successful answers alone, with the body
// passed on unparsed under the request's tag.
void DesktopFacebook::apiAnswer(engine::HttpResponse* response, const std::string& tag) {
  const std::string why = failureOf(response);
  if (!why.empty()) {
    engine::log("kit: facebook api (tag %s) failed: %s", tag.c_str(), engine::logSafe(why).c_str());
    return;
  }
  if (listener_) listener_->onAPI(tag, bodyOf(response));
}

}  // namespace kit
