// CurlHttpTransport: the desktop HTTP transport, on libcurl. Safe for URLs and bodies that
// come from outside: only http and https, also after a redirect; at most the given number of
// redirects; connect and total timeouts; TLS peer and host verification on; a body over the
// limit is cut off in the write callback (a Content-Length is not trusted) and reported as a
// failure; a transfer gives up when the client is ending.
// Depends on: libcurl, HttpTransport. Usage:
//   HttpClient::getInstance()->setTransport(std::make_shared<CurlHttpTransport>());
#pragma once

#include "engine/core/HttpTransport.h"

namespace engine {

class CurlHttpTransport : public HttpTransport {
 public:
  CurlHttpTransport();
  // libcurl (and its TLS library) starts once per process, at the first request rather than at
  // launch; the client calls this on the game's thread, and get() makes sure of it besides.
  void prepare() override;
  HttpResult get(const std::string& url, const HttpLimits& limits,
                 const std::atomic<bool>& cancelled) override;
};

}  // namespace engine
