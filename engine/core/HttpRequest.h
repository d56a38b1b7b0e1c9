// HttpRequest: one GET the game wants: the URL, a tag of its own choosing and the function that
// receives the response on the main thread. Made with `new` (one reference, the caller's) and
// handed to HttpClient::send, which keeps it until its response has been delivered, so the
// caller may release it at once.
// Depends on: Ref. Usage:
//   auto* r = new HttpRequest(); r->setUrl(url); r->setResponseCallback(fn);
//   HttpClient::getInstance()->send(r); r->release();
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// `response` is null when the client could give none (no transport installed).
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
 public:
  enum class Type { GET };

  HttpRequest() = default;
  // An autoreleased request.
  static HttpRequest* create();

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  void setResponseCallback(HttpResponseCallback callback) { callback_ = std::move(callback); }
  const HttpResponseCallback& getResponseCallback() const { return callback_; }

 private:
  std::string url_;
  Type type_ = Type::GET;
  std::string tag_;
  HttpResponseCallback callback_;
};

}  // namespace engine
