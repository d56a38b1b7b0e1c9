// WebSocketTransport: the backend the online client talks to its server through.
//
// Two kinds of exchange, each named by an id the transport hands out: an HTTP POST of a JSON
// body (the matchmaking request), answered once; and a WebSocket connection that opens, carries
// binary messages both ways and closes once. The transport works on its own thread (native) or
// in the browser's event loop (the page); what happened is collected and handed to the game by
// poll(), which the game calls on its main thread in the frame step, so every answer is
// delivered there, as the HTTP client's responses are.
//
// Depends on: nothing. Usage:
//   int id = transport.open("ws://127.0.0.1:2567/p/r?sessionId=s");
//   for (NetEvent& e : transport.poll()) ...
#pragma once

#include <string>
#include <vector>

namespace engine {

struct NetEvent {
  enum Kind {
    HttpDone,  // a POST's answer: status (0 when none came) and the body, or an error
    Opened,    // the WebSocket is open
    Message,   // one binary message in `data`
    Closed,    // the WebSocket closed (closeCode; error says why when it failed)
  };
  Kind kind = HttpDone;
  int id = 0;
  long status = 0;
  int closeCode = 0;
  std::string data;
  std::string error;
};

class WebSocketTransport {
 public:
  virtual ~WebSocketTransport() = default;
  // Sends a POST with a JSON body to an http URL; one HttpDone event answers it.
  virtual int post(const std::string& url, const std::string& jsonBody) = 0;
  // Opens a ws URL; then an Opened event, Message events, and exactly one Closed event.
  virtual int open(const std::string& url) = 0;
  // Queues one binary message on an open connection (ignored once it closed).
  virtual void send(int id, const std::string& bytes) = 0;
  // Closes a connection; its Closed event still comes.
  virtual void close(int id) = 0;
  // Every event since the last call, in the order they happened. Main thread.
  virtual std::vector<NetEvent> poll() = 0;
};

}  // namespace engine
