// HttpTransport: the backend that performs one GET for the HTTP client, on the client's worker
// thread. The desktop one uses libcurl (engine/http); tests answer from a table
// (engine/headless). A transport must keep to the limits it is given and give up soon after
// `cancelled` turns true (the program is ending).
// Depends on: nothing. Usage: class MyTransport : public HttpTransport { HttpResult get(...) };
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What any one request may cost. URLs and bodies come from outside, so every bound is finite.
struct HttpLimits {
  double connectTimeoutSeconds = 10.0;
  double totalTimeoutSeconds = 30.0;
  int maxRedirects = 3;
  size_t maxBodyBytes = 2 * 1024 * 1024;
};

struct HttpResult {
  bool ok = false;  // the whole body arrived
  long status = 0;  // last HTTP status code, 0 when none came
  std::vector<char> body;
  std::string error;  // why not ok
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Called by the client on the game's thread before it queues a request for this transport:
  // the place for start-up work that must not run on the worker (a TLS library's, say).
  virtual void prepare() {}
  // Only http and https URLs reach a transport; it must refuse any other scheme on a redirect.
  virtual HttpResult get(const std::string& url, const HttpLimits& limits,
                         const std::atomic<bool>& cancelled) = 0;
};

// True for a URL an HTTP transport may fetch: "http://" or "https://" (any case) followed by a
// host, no byte below 0x21 or above 0x7e, and at most 8192 bytes.
bool isFetchableUrl(const std::string& url);

}  // namespace engine
