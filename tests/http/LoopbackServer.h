// LoopbackServer: a tiny HTTP/1.1 server on 127.0.0.1 for the tests, on a port the system
// picks, in a thread of its own that the test starts (constructor) and stops (destructor).
// Each path answers from a table: a status, headers and a body, or nothing at all (the
// connection is held open, unanswered, until the server stops). One request per connection;
// every wait is bounded.
// Depends on POSIX sockets. Usage:
//   LoopbackServer server; server.route("/me", {200, "{...}"}); fetch(server.url("/me"));
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackServer {
 public:
  struct Reply {
    Reply() = default;
    Reply(int status_, std::string body_) : status(status_), body(std::move(body_)) {}
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool hang = false;           // accept, read the request, never answer
    bool withoutLength = false;  // no Content-Length: the body ends when the connection closes
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool ok() const { return listenFd_ >= 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const;
  // The reply of a request target: the whole target ("/me?fields=x&access_token=t"), else the
  // path with its first parameter ("/me?fields=x"), else the path ("/me"). Unknown ones
  // answer 404.
  void route(const std::string& path, const Reply& reply);
  // A redirect (302) to `location`.
  void redirect(const std::string& path, const std::string& location);
  // The request targets received (path and query), in order.
  std::vector<std::string> targets() const;

 private:
  void serve();
  void answer(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<std::string> targets_;
  std::vector<int> held_;  // connections left unanswered
};
