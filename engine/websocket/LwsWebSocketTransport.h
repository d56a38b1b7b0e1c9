// LwsWebSocketTransport: the desktop WebSocket transport, on libwebsockets.
//
// One service thread runs libwebsockets; the game's thread queues requests (a POST, a
// connection to open, a message, a close) and wakes it, and collects what happened with poll().
// Plain ws/http and, where libwebsockets has TLS, wss/https. Bounds: an HTTP answer over 256 KB
// and a message over 1 MB are refused (the connection fails), as neither comes from a sound
// server.
//
// Depends on: libwebsockets, WebSocketTransport. Usage:
//   auto t = std::make_shared<LwsWebSocketTransport>(); int id = t->open(url);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WebSocketTransport.h"

namespace engine {

class LwsWebSocketTransport : public WebSocketTransport {
 public:
  LwsWebSocketTransport();
  ~LwsWebSocketTransport() override;
  LwsWebSocketTransport(const LwsWebSocketTransport&) = delete;
  LwsWebSocketTransport& operator=(const LwsWebSocketTransport&) = delete;

  // False when libwebsockets could not start (every request then fails at once).
  bool isRunning() const;

  int post(const std::string& url, const std::string& jsonBody) override;
  int open(const std::string& url) override;
  void send(int id, const std::string& bytes) override;
  void close(int id) override;
  std::vector<NetEvent> poll() override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
