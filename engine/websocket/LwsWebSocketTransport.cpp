// LwsWebSocketTransport: requests queued by the game's thread, served on libwebsockets' thread.
// Depends on LwsWebSocketTransport.h, libwebsockets.
#include "engine/websocket/LwsWebSocketTransport.h"

#include <libwebsockets.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Requests become commands in a mutex-guarded queue, and waking the service thread makes it run
// them, so connections are opened, written and read on that one thread. Each POST or open gets a
// Conn, which libwebsockets hands back to callback() as the connection's opaque pointer. Results
// go as events into a second guarded list, which poll() empties on the game's thread. A Conn ends
// in two steps: finish() reports its last event once, and a later sweep frees it.
constexpr size_t kMaxHttpBody = 256 * 1024;
constexpr size_t kMaxMessage = 1024 * 1024;

// Owned by Impl::conns through a unique_ptr, so its address holds while the map changes;
// libwebsockets keeps that address until LWS_CALLBACK_WSI_DESTROY.
struct Conn {
  int id = 0;
  bool http = false;
  bool established = false;
  bool closing = false;
  bool finished = false;  // its last event (HttpDone or Closed) was reported
  bool dead = false;      // libwebsockets let go of it: forgotten at the next sweep
  lws* wsi = nullptr;
  std::string url;  // kept for the parse: libwebsockets points into it while connecting
  std::string address;
  std::string path;
  std::string body;  // POST: the request body, then the answer
  std::string rx;    // a WebSocket message being assembled
  std::deque<std::string> out;
  long status = 0;
  // Stays 0 when the connection ends without a close code from either side.
  int closeCode = 0;
};

// The url is used by Post and Open; data is the POST body or the message to send; Close needs just
// the id.
struct Command {
  enum Kind { Post, Open, Send, Close } kind;
  int id;
  std::string url;
  std::string data;
};

}  // namespace

struct LwsWebSocketTransport::Impl {
  lws_context* context = nullptr;
  std::thread thread;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::deque<Command> commands;                // guarded by mutex
  std::vector<NetEvent> events;                // guarded by mutex
  int nextId = 1;                              // the game's thread only
  std::map<int, std::unique_ptr<Conn>> conns;  // the service thread only

  void report(NetEvent e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(std::move(e));
  }

  // Several callbacks can announce the same end, and the first one wins. After a complete answer,
  // for example, the closing connection calls this again with an error, which the flag discards.
  void finish(Conn& c, const std::string& error) {
    if (c.finished) return;
    c.finished = true;
    NetEvent e;
    e.id = c.id;
    e.error = error;
    if (c.http) {
      e.kind = NetEvent::HttpDone;
      // A 404 answer that arrives whole has no error, so its status and body are passed on; status
      // 0 goes with a failure to get an answer.
      e.status = error.empty() ? c.status : 0;
      if (error.empty()) e.data = std::move(c.body);
    } else {
      e.kind = NetEvent::Closed;
      e.closeCode = c.closeCode;
    }
    report(std::move(e));
  }

  void connect(Conn& c) {
    // lws_parse_uri writes terminators into its input and returns pointers into it, so it gets a
    // scratch copy, and the parts needed later are copied into the Conn.
    std::vector<char> buf(c.url.begin(), c.url.end());
    buf.push_back('\0');
    const char* scheme = nullptr;
    const char* address = nullptr;
    const char* path = nullptr;
    int port = 0;
    if (lws_parse_uri(buf.data(), &scheme, &address, &port, &path) != 0) {
      finish(c, "bad address " + c.url);
      return;
    }
    const bool tls = !std::strcmp(scheme, "wss") || !std::strcmp(scheme, "https");
    c.address = address;
    c.path = std::string("/") + path;
    lws_client_connect_info info{};
    info.context = context;
    info.address = c.address.c_str();
    info.port = port;
    info.path = c.path.c_str();
    info.host = info.address;
    info.origin = info.address;
    info.ssl_connection = tls ? LCCSCF_USE_SSL : 0;
    info.local_protocol_name = "ludo";
    info.opaque_user_data = &c;
    info.pwsi = &c.wsi;
    if (c.http) {
      info.method = "POST";
      info.alpn = "http/1.1";
    }
    // A failing connect may already have reported a more exact reason through the connection error
    // callback, so this general one is a fallback.
    if (!lws_client_connect_via_info(&info) && !c.finished) finish(c, "cannot connect to " + c.url);
  }

  void run(Command& cmd) {
    if (cmd.kind == Command::Post || cmd.kind == Command::Open) {
      auto c = std::make_unique<Conn>();
      c->id = cmd.id;
      c->http = cmd.kind == Command::Post;
      c->url = cmd.url;
      c->body = std::move(cmd.data);
      Conn& ref = *c;
      // Stored before connecting, because callbacks can run inside connect() and use the Conn.
      conns[cmd.id] = std::move(c);
      connect(ref);
      // With no wsi left, no destroy callback will come to mark this Conn, so it is marked here
      // for the sweep.
      if (ref.finished && !ref.wsi) ref.dead = true;
      return;
    }
    auto it = conns.find(cmd.id);
    // The connection may have ended and been swept before the game's command arrived; such a
    // command is dropped.
    if (it == conns.end()) return;
    Conn& c = *it->second;
    if (cmd.kind == Command::Send) {
      c.out.push_back(std::move(cmd.data));
    } else {
      c.closing = true;
    }
    // Before the handshake is done, the message or close just waits in the Conn;
    // LWS_CALLBACK_CLIENT_ESTABLISHED then asks for the write.
    if (c.wsi && c.established && !c.dead) lws_callback_on_writable(c.wsi);
  }

  void drainCommands() {
    std::deque<Command> todo;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Taken out in one swap so the commands run unlocked: run() can reach report(), which locks
      // the same mutex and would deadlock.
      todo.swap(commands);
    }
    // Dead connections are freed here and not in their own callbacks, where callers such as run()
    // still hold a reference.
    for (auto it = conns.begin(); it != conns.end();) {
      it = it->second->dead ? conns.erase(it) : std::next(it);
    }
    for (Command& cmd : todo) run(cmd);
  }

  void queue(Command cmd) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      commands.push_back(std::move(cmd));
    }
    // Wakes lws_service from another thread; the service thread then gets
    // LWS_CALLBACK_EVENT_WAIT_CANCELLED and drains the queue.
    if (context) lws_cancel_service(context);
  }
};

namespace {

// Runs on the service thread, and during context creation and destruction on the thread doing
// that. A return of -1 tells libwebsockets to close the connection; c is null for events tied to
// no Conn.
int callback(lws* wsi, lws_callback_reasons reason, void* /*user*/, void* in, size_t len) {
  lws_context* ctx = lws_get_context(wsi);
  auto* impl = static_cast<LwsWebSocketTransport::Impl*>(lws_context_user(ctx));
  auto* c = static_cast<Conn*>(lws_get_opaque_user_data(wsi));
  switch (reason) {
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
      if (impl) impl->drainCommands();
      return 0;
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
      if (c)
        impl->finish(*c, in ? std::string(static_cast<const char*>(in),
                                          len ? len : std::strlen(static_cast<const char*>(in)))
                            : "connection failed");
      return 0;
    case LWS_CALLBACK_CLIENT_APPEND_HANDSHAKE_HEADER: {
      if (!c || !c->http) return 0;
      auto** p = static_cast<unsigned char**>(in);
      // Here `in` points to the write position in the header buffer and len is the room left; the
      // header calls advance *p.
      unsigned char* end = *p + len;
      static const char kType[] = "application/json";
      if (lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_CONTENT_TYPE,
                                       reinterpret_cast<const unsigned char*>(kType),
                                       static_cast<int>(sizeof kType - 1), p, end) ||
          lws_add_http_header_content_length(wsi, c->body.size(), p, end)) {
        return -1;
      }
      lws_client_http_body_pending(wsi, 1);
      lws_callback_on_writable(wsi);
      return 0;
    }
    case LWS_CALLBACK_CLIENT_HTTP_WRITEABLE: {
      if (!c || !c->http) return 0;
      // libwebsockets needs LWS_PRE writable bytes in front of the payload for its own framing.
      std::string buf(LWS_PRE, '\0');
      buf += c->body;
      lws_client_http_body_pending(wsi, 0);
      const int n = lws_write(wsi, reinterpret_cast<unsigned char*>(&buf[LWS_PRE]), c->body.size(),
                              LWS_WRITE_HTTP_FINAL);
      // The same string now collects the answer, so the request must be gone first.
      c->body.clear();
      return n < 0 ? -1 : 0;
    }
    case LWS_CALLBACK_ESTABLISHED_CLIENT_HTTP:
      if (c) c->status = static_cast<long>(lws_http_client_http_response(wsi));
      return 0;
    case LWS_CALLBACK_RECEIVE_CLIENT_HTTP: {
      char buffer[LWS_PRE + 4096];
      char* px = buffer + LWS_PRE;
      int lenx = static_cast<int>(sizeof buffer - LWS_PRE);
      // The read calls back with LWS_CALLBACK_RECEIVE_CLIENT_HTTP_READ for each decoded piece,
      // where the body is gathered.
      return lws_http_client_read(wsi, &px, &lenx) < 0 ? -1 : 0;
    }
    case LWS_CALLBACK_RECEIVE_CLIENT_HTTP_READ:
      if (!c) return 0;
      // Tested before appending: with 262000 bytes held, a 200-byte piece passes the limit of
      // 262144 and is refused.
      if (c->body.size() + len > kMaxHttpBody) {
        impl->finish(*c, "answer too large");
        return -1;
      }
      c->body.append(static_cast<const char*>(in), len);
      return 0;
    case LWS_CALLBACK_COMPLETED_CLIENT_HTTP:
      if (c) impl->finish(*c, "");
      return -1;  // one request per connection
    case LWS_CALLBACK_CLOSED_CLIENT_HTTP:
      if (c) impl->finish(*c, "connection closed before the answer");
      return 0;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
      if (!c) return 0;
      c->established = true;
      {
        NetEvent e;
        e.kind = NetEvent::Opened;
        e.id = c->id;
        impl->report(std::move(e));
      }
      if (!c->out.empty() || c->closing) lws_callback_on_writable(wsi);
      return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
      if (!c) return 0;
      if (c->rx.size() + len > kMaxMessage) {
        // Too large to take: closed with the reason the protocol has for it.
        lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
        c->closeCode = 1009;
        return -1;
      }
      c->rx.append(static_cast<const char*>(in), len);
      // A message can come in several frames, and a frame in several pieces; it is complete at the
      // last piece of the final frame. The swap below leaves rx empty for the next one.
      if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
        NetEvent e;
        e.kind = NetEvent::Message;
        e.id = c->id;
        e.data.swap(c->rx);
        impl->report(std::move(e));
      }
      return 0;
    case LWS_CALLBACK_CLIENT_WRITEABLE: {
      if (!c) return 0;
      if (c->closing) {
        lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
        c->closeCode = 1000;
        return -1;
      }
      if (c->out.empty()) return 0;
      std::string buf(LWS_PRE, '\0');
      buf += c->out.front();
      c->out.pop_front();
      // One message per writable callback, as libwebsockets expects; another callback is requested
      // while more wait.
      if (lws_write(wsi, reinterpret_cast<unsigned char*>(&buf[LWS_PRE]), buf.size() - LWS_PRE,
                    LWS_WRITE_BINARY) < 0) {
        return -1;
      }
      if (!c->out.empty()) lws_callback_on_writable(wsi);
      return 0;
    }
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
      if (c && len >= 2) {
        const auto* b = static_cast<const unsigned char*>(in);
        // The code comes high byte first: 0x03 0xE8 is 3 * 256 + 232 = 1000.
        c->closeCode = (b[0] << 8) | b[1];
      }
      return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
      if (c) impl->finish(*c, "");
      return 0;
    case LWS_CALLBACK_WSI_DESTROY:
      if (c && impl) {
        // Last chance to report an end that no earlier callback reported; clearing the opaque
        // pointer then keeps libwebsockets from handing out a Conn about to be freed.
        impl->finish(*c, c->http ? "connection closed before the answer" : "");
        lws_set_opaque_user_data(wsi, nullptr);
        c->wsi = nullptr;
        c->dead = true;
      }
      return 0;
    default:
      return 0;
  }
}

// The name must match local_protocol_name in connect(), and the empty entry ends the table.
// libwebsockets keeps using this array, so it must outlive the context.
const lws_protocols kProtocols[] = {
    {"ludo", callback, 0, 4096, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

}  // namespace

// If the context cannot be created, no thread starts, and post() and open() report their failure
// through poll().
LwsWebSocketTransport::LwsWebSocketTransport() : impl_(std::make_unique<Impl>()) {
  lws_set_log_level(LLL_ERR, nullptr);
  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = kProtocols;
  info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
  info.user = impl_.get();
  impl_->context = lws_create_context(&info);
  if (!impl_->context) return;
  Impl* impl = impl_.get();
  impl_->thread = std::thread([impl] {
    while (!impl->stopping.load()) lws_service(impl->context, 0);
  });
}

// The order matters: the flag is set before the wake so the loop sees it, and the thread is joined
// before the context goes. Destroying the context still runs callbacks that use Impl and its
// Conns, which live until this body ends.
LwsWebSocketTransport::~LwsWebSocketTransport() {
  if (!impl_->context) return;
  impl_->stopping = true;
  lws_cancel_service(impl_->context);
  impl_->thread.join();
  lws_context_destroy(impl_->context);
}

bool LwsWebSocketTransport::isRunning() const { return impl_->context != nullptr; }

// Returns at once; the id, from a counter shared with open(), matches the later event to this
// request.
int LwsWebSocketTransport::post(const std::string& url, const std::string& jsonBody) {
  const int id = impl_->nextId++;
  if (!impl_->context) {
    NetEvent e;
    e.id = id;
    e.error = "no network library";
    impl_->report(std::move(e));
    return id;
  }
  impl_->queue({Command::Post, id, url, jsonBody});
  return id;
}

int LwsWebSocketTransport::open(const std::string& url) {
  const int id = impl_->nextId++;
  if (!impl_->context) {
    NetEvent e;
    e.kind = NetEvent::Closed;
    e.id = id;
    e.error = "no network library";
    impl_->report(std::move(e));
    return id;
  }
  impl_->queue({Command::Open, id, url, {}});
  return id;
}

void LwsWebSocketTransport::send(int id, const std::string& bytes) {
  impl_->queue({Command::Send, id, {}, bytes});
}

void LwsWebSocketTransport::close(int id) { impl_->queue({Command::Close, id, {}, {}}); }

// Hands over the events so far, oldest first, and leaves the list empty; it does not wait for new
// ones.
std::vector<NetEvent> LwsWebSocketTransport::poll() {
  std::vector<NetEvent> out;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  out.swap(impl_->events);
  return out;
}

}  // namespace engine
