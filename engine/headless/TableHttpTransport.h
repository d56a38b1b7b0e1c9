// TableHttpTransport: an HTTP transport for tests that answers from a table of URLs instead
// of the network. A URL not in the table answers 404 with an empty body. The body limit is
// kept as a real transport keeps it (a longer body fails). Every URL asked for is recorded.
// Thread-safe: the client's worker calls get() while the test reads the record.
// Depends on: HttpTransport. Usage:
//   auto t = std::make_shared<TableHttpTransport>(); t->answer("http://x/a.png", 200, bytes);
//   HttpClient::getInstance()->setTransport(t);
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/HttpTransport.h"

namespace engine {

class TableHttpTransport : public HttpTransport {
 public:
  // The status and body `url` answers with.
  void answer(const std::string& url, long status, const std::string& body);
  // `url` fails without an answer, with this error text (a refused connection, a timeout).
  void fail(const std::string& url, const std::string& error);

  HttpResult get(const std::string& url, const HttpLimits& limits,
                 const std::atomic<bool>& cancelled) override;

  // The URLs asked for, in order.
  std::vector<std::string> requested() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, HttpResult> table_;
  std::vector<std::string> requested_;
};

}  // namespace engine
