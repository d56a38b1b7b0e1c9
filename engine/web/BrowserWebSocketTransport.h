// BrowserWebSocketTransport: the page's WebSocket transport, on the JavaScript host's own
// WebSocket and HTTP requests.
//
// Everything runs in the host's event loop: the page's (or Node's, for ludo-sim.js under
// `node --experimental-websocket`) WebSocket carries the room's messages and fetch (Node: its
// http module) the matchmaking POST. The JavaScript handlers only append to a list that poll()
// hands to the game in its frame step, so every answer reaches the game on its main thread, as
// the desktop transport's do. Bounds are the desktop transport's, checked before the bytes are
// copied into the program's memory: an HTTP answer over 256 KB fails the request, a message
// over 1 MB closes the connection (Closed with code 1009 here; the server hears 4009, as a
// script may not send 1009). A POST with no answer in 30 s fails. A bad address, or a host with
// no WebSocket, ends the connection with one Closed event carrying the reason; nothing throws
// into the program.
//
// Depends on: emscripten, WebSocketTransport. Usage:
//   engine::web::BrowserWebSocketTransport t; int id = t.open("ws://127.0.0.1:2567/p/r");
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/WebSocketTransport.h"

namespace engine {
namespace web {

class BrowserWebSocketTransport : public WebSocketTransport {
 public:
  static constexpr size_t kMaxHttpBody = 256 * 1024;
  static constexpr size_t kMaxMessage = 1024 * 1024;

  BrowserWebSocketTransport();
  // Closes what is still open; no event of it arrives afterwards.
  ~BrowserWebSocketTransport() override;
  BrowserWebSocketTransport(const BrowserWebSocketTransport&) = delete;
  BrowserWebSocketTransport& operator=(const BrowserWebSocketTransport&) = delete;

  int post(const std::string& url, const std::string& jsonBody) override;
  int open(const std::string& url) override;
  void send(int id, const std::string& bytes) override;
  void close(int id) override;
  std::vector<NetEvent> poll() override;

  // Called by the JavaScript side (through the exported C function): one event for `owner`.
  static void deliver(int owner, NetEvent event);

 private:
  int owner_;
  int nextId_ = 1;
  std::vector<NetEvent> events_;
};

}  // namespace web
}  // namespace engine
