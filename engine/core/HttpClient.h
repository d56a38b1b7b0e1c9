// HttpClient: the game's shared HTTP client. send() hands a request to a worker thread, which
// fetches it through the installed transport; the response is delivered to the request's
// callback on the main thread, inside the director's frame step (its first part, with the
// queued main-thread tasks). The client keeps every request from send() until its response
// has been delivered. Requests still outstanding when the program ends (or when dropAll() is
// called) are dropped: their callbacks never run, and the worker is told to give up.
//
// Only http and https URLs are fetched; any other URL fails at once (delivered in the next
// frame step like any response). Limits (timeouts, redirects, body size) apply to every request.
//
// Depends on: HttpRequest, HttpResponse, HttpTransport. Usage:
//   HttpClient::getInstance()->setTransport(std::make_shared<CurlHttpTransport>());
//   HttpClient::getInstance()->send(request);
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HttpTransport.h"

namespace engine {

class HttpRequest;

class HttpClient {
 public:
  // The shared client, made on first use; it lives until the program ends.
  static HttpClient* getInstance();
  // Delivers the responses that have arrived, when a client exists (the director's frame step
  // calls this). Main thread only.
  static void deliverResponses();
  // dropAll() on the shared client when one exists (a host that ends its director calls this,
  // so no response of its run is delivered into the next one). Main thread only.
  static void dropOutstanding();

  HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  // Tells the worker to give up, waits for it and drops what is outstanding.
  ~HttpClient();

  // The transport of the requests sent from now on (shared with the requests in flight, so
  // replacing it never pulls it from under the worker). Null: every request is answered with
  // no response.
  void setTransport(std::shared_ptr<HttpTransport> transport);
  std::shared_ptr<HttpTransport> getTransport() const;
  // The limits of the requests sent from now on.
  void setLimits(const HttpLimits& limits);
  HttpLimits getLimits() const;

  // Main thread. Retains the request until its response is delivered.
  void send(HttpRequest* request);
  // Main thread. Delivers every response that has arrived, in the order they arrived.
  void dispatchResponses();
  // Main thread. Forgets every outstanding request (no callback runs) and the responses not yet
  // delivered; a fetch in progress is told to give up.
  void dropAll();

  // Requests sent and not yet delivered.
  size_t outstandingCount() const;
  // Blocks until no fetch is queued or running (its response may wait for delivery), or until
  // `seconds` have passed; true when none is. For a host that runs virtual time faster than
  // real time and must not outrun the network.
  bool waitUntilFetched(double seconds);

 private:
  struct Job {
    uint64_t id;
    std::string url;
    HttpLimits limits;
    std::shared_ptr<HttpTransport> transport;
  };
  struct Done {
    uint64_t id;
    bool noResponse;
    HttpResult result;
  };

  void workerLoop();
  void finish(uint64_t id, bool noResponse, HttpResult result);

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the worker: a job or the end
  std::condition_variable fetched_;  // waitUntilFetched: a job finished
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  size_t running_ = 0;  // jobs taken by the worker and not finished
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};  // the fetch in progress should give up
  std::atomic<bool> hasDone_{false};
  std::shared_ptr<HttpTransport> transport_;
  HttpLimits limits_;
  std::thread worker_;

  // Main thread only.
  uint64_t nextId_ = 1;
  std::map<uint64_t, HttpRequest*> held_;
};

}  // namespace engine
