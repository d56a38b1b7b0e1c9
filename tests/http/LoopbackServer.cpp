// LoopbackServer: see LoopbackServer.h.
#include "tests/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// Serves canned replies over plain sockets, one connection at a time. The constructor binds and
// starts a thread in serve(), which polls for connections and passes each to answer() to read the
// request, record its target and send the matching reply. The routes and targets are shared with
// the test's thread and guarded by the mutex.
const char* reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// send() may take only part of the data, so this loops until all is gone. MSG_NOSIGNAL turns a
// client that hung up early into an error return instead of a SIGPIPE that would end the test
// program.
bool sendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 2000) <= 0) return false;
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LoopbackServer::LoopbackServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) return;
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    // Makes ok() false and keeps the destructor from closing the descriptor again.
    listenFd_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { serve(); });
}

// The thread is joined before any descriptor is closed, because it uses the listening socket and
// adds to held_.
LoopbackServer::~LoopbackServer() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  for (int fd : held_) ::close(fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// A later call for the same path replaces the reply, so a test can change an answer while the
// server runs.
void LoopbackServer::route(const std::string& path, const Reply& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = reply;
}

void LoopbackServer::redirect(const std::string& path, const std::string& location) {
  Reply r;
  r.status = 302;
  r.headers.push_back({"Location", location});
  route(path, r);
}

std::vector<std::string> LoopbackServer::targets() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return targets_;
}

void LoopbackServer::serve() {
  while (!stop_.load()) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit lets the loop notice stop_ when no client comes.
    if (poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd >= 0) answer(fd);
  }
}

void LoopbackServer::answer(int fd) {
  // The request head, up to its blank line (16 KiB and 2 s at most).
  std::string head;
  char buf[2048];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) break;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    head.append(buf, static_cast<size_t>(n));
  }
  std::string target;
  const size_t sp1 = head.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
  // From "GET /me?a=1 HTTP/1.1" this takes "/me?a=1". A malformed line leaves the target empty,
  // and it is recorded all the same.
  if (sp2 != std::string::npos) target = head.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string path = target.substr(0, target.find('?'));
  Reply reply;
  reply.status = 404;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    targets_.push_back(target);
    // The whole target, then the path with its first parameter, then the path alone.
    const size_t amp = target.find('&');
    // For "/me?fields=x&access_token=t" the keys are that, "/me?fields=x" and "/me"; the first
    // match wins, and with none the 404 stands.
    for (const std::string& key : {target, target.substr(0, amp), path}) {
      auto it = routes_.find(key);
      if (it == routes_.end()) continue;
      // Copied, so that sending needs no lock.
      reply = it->second;
      break;
    }
    if (reply.hang) {
      // Kept open for the destructor to close.
      held_.push_back(fd);
      return;
    }
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) +
                    "\r\nConnection: close\r\n";
  for (const auto& h : reply.headers) out += h.first + ": " + h.second + "\r\n";
  if (!reply.withoutLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  out += "\r\n";
  out += reply.body;
  sendAll(fd, out);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}
