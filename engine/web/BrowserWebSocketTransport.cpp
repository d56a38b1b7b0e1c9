// BrowserWebSocketTransport: see BrowserWebSocketTransport.h. The JavaScript half keeps each
// connection in Module.ludoNet under "owner:id" and reports through ludo_net_buffer (room for
// an event's bytes) and ludo_net_event (the event itself).
#include "engine/web/BrowserWebSocketTransport.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace engine {
namespace web {

namespace {

// The live transports by owner number: an event for one that is gone is dropped.
std::map<int, std::vector<NetEvent>*>& owners() {
  // Built on first use, so it is ready however early the first transport is constructed. The
  // pointers are borrowed: each is a transport's own events_, entered by its constructor and
  // erased by its destructor.
  static std::map<int, std::vector<NetEvent>*> all;
  return all;
}
// Numbers only go up, so a late event for a destroyed transport cannot reach a newer one.
int nextOwner = 1;
// An event's bytes as the JavaScript side writes them: the data, then the error text.
std::string eventBytes;

}  // namespace

// clang-format off
// The one way events come back: the bytes go to ludo_net_buffer, then ludo_net_event reads them.
EM_JS(void, ludo_net_setup, (), {
  if (Module.ludoNetReport) return;
  Module.ludoNet = {};
  Module.ludoNetReport = function(owner, id, kind, status, code, bytes, error) {
    var err = error ? new TextEncoder().encode(error) : new Uint8Array(0);
    var n = bytes ? bytes.length : 0;
    // One buffer carries both parts: 5 data bytes and 3 error bytes ask for 8, the error starts at
    // p + 5, and ludo_net_event gets the lengths 5 and 3. HEAPU8 is read only after this call,
    // because an allocation that grows the memory replaces that view.
    var p = _ludo_net_buffer(n + err.length);
    if (n) HEAPU8.set(bytes, p);
    if (err.length) HEAPU8.set(err, p + n);
    _ludo_net_event(owner, id, kind, status, code, n, err.length);
  };
});

// Sends by Node's http module or by fetch; both finish through end, which stops the 30 s timer and
// reports one event of kind 0. Status 0 means no usable answer, while an HTTP error such as 404
// keeps its status and body. The url and body are turned into JavaScript strings at once, since
// the C++ pointers need not outlive the call.
EM_JS(void, ludo_net_post, (int owner, int id, const char* url, const char* body, int maxBody), {
  var net = Module.ludoNet;
  var key = owner + ":" + id;
  var u = UTF8ToString(url);
  var text = UTF8ToString(body);
  var done = false;
  var finish = function(status, bytes, error) {
    // The first outcome wins. Aborting a request can raise a further error, which must not become
    // a second event.
    if (done) return;
    done = true;
    delete net[key];
    Module.ludoNetReport(owner, id, 0, status, 0, bytes, error);
  };
  var timer = setTimeout(function() { net[key] && net[key].abort(); finish(0, null, "no answer in 30 s"); }, 30000);
  var end = function(status, bytes, error) { clearTimeout(timer); finish(status, bytes, error); };
  var tooLarge = "answer too large";
  if (typeof process === "object" && process.versions && process.versions.node &&
      typeof require === "function" && (u.indexOf("http://") === 0 || u.indexOf("https://") === 0)) {
    // Node (ludo-sim.js): its http module; fetch stays off there so the .wasm loads from a file.
    var lib = require(u.startsWith("https:") ? "https" : "http");
    var chunks = [];
    var size = 0;
    var req;
    try {
      req = lib.request(u, { method: "POST", headers: { "Content-Type": "application/json",
                                                         "Content-Length": Buffer.byteLength(text) } },
        function(res) {
          res.on("data", function(c) {
            size += c.length;
            // Counted before the chunk is kept, so chunks never holds more than maxBody bytes.
            if (size > maxBody) { req.destroy(); end(0, null, tooLarge); return; }
            chunks.push(c);
          });
          res.on("end", function() { end(res.statusCode, new Uint8Array(Buffer.concat(chunks)), ""); });
          res.on("error", function(e) { end(0, null, String(e.message || e)); });
        });
    } catch (e) {
      end(0, null, "bad address " + u);
      return;
    }
    req.on("error", function(e) { end(0, null, String(e.message || e)); });
    // Given the same abort() as an AbortController, so the timer, ludo_net_close and
    // ludo_net_forget need not know which way the request went.
    net[key] = { abort: function() { req.destroy(); } };
    req.end(text);
    return;
  }
  if (typeof fetch !== "function" || !(u.indexOf("http://") === 0 || u.indexOf("https://") === 0)) {
    setTimeout(function() { end(0, null, typeof fetch !== "function" ? "no fetch here" : "bad address " + u); }, 0);
    return;
  }
  var abort = new AbortController();
  net[key] = abort;
  fetch(u, { method: "POST", headers: { "Content-Type": "application/json" }, body: text,
             signal: abort.signal, credentials: "omit" })
    .then(function(res) {
      // Read piece by piece so that an oversized answer is stopped on the way, not after it has
      // been held whole.
      var reader = res.body.getReader();
      var parts = [];
      var size = 0;
      var pump = function() {
        return reader.read().then(function(r) {
          if (r.done) {
            var all = new Uint8Array(size);
            var at = 0;
            parts.forEach(function(p) { all.set(p, at); at += p.length; });
            end(res.status, all, "");
            return;
          }
          size += r.value.length;
          // The abort makes the pending fetch work fail later, through a promise; by then end has
          // already reported the size error.
          if (size > maxBody) { abort.abort(); end(0, null, tooLarge); return; }
          parts.push(r.value);
          return pump();
        });
      };
      return pump();
    })
    .catch(function(e) { end(0, null, String((e && e.message) || e)); });
});

// Opens a socket and reports kind 1 when it opens, 2 for each message and 3 when it closes. Every
// ending goes through closed, whether it comes from the server, a failed start, the size limit or
// ludo_net_close.
EM_JS(void, ludo_net_open, (int owner, int id, const char* url, int maxMessage), {
  var net = Module.ludoNet;
  var key = owner + ":" + id;
  var u = UTF8ToString(url);
  var report = Module.ludoNetReport;
  var closed = function(code, error) {
    // A missing entry means the connection has already ended or its owner was forgotten, so
    // nothing is reported.
    var c = net[key];
    if (!c || c.closed) return;
    c.closed = true;
    delete net[key];
    if (c.ws) {
      // Detached before closing, or the socket's own close event would come back here.
      c.ws.onopen = c.ws.onmessage = c.ws.onerror = c.ws.onclose = null;
      // Scripts may only send 1000 or 3000-4999: a message too large goes out as 4009.
      try { if (c.ws.readyState < 2) c.ws.close(code === 1009 ? 4009 : 1000); } catch (e) {}
    }
    report(owner, id, 3, 0, code, null, error);
  };
  var c = { ws: null, pending: [], closed: false, error: "", closeSoon: false };
  net[key] = c;
  c.finish = closed;
  if (typeof WebSocket !== "function") {
    setTimeout(function() { closed(0, "no WebSocket here"); }, 0);
    return;
  }
  try {
    if (!(u.indexOf("ws://") === 0 || u.indexOf("wss://") === 0)) throw new Error("bad address " + u);
    c.ws = new WebSocket(u);
  } catch (e) {
    // Put off until ludo_net_open has returned; until then the entry has no socket, so sends to it
    // are ignored.
    setTimeout(function() { closed(0, String((e && e.message) || e)); }, 0);
    return;
  }
  c.ws.binaryType = "arraybuffer";
  c.ws.onopen = function() {
    report(owner, id, 1, 0, 0, null, "");
    // A close asked for while connecting waits until here, so the owner sees the opening and then
    // a close with code 1000.
    if (c.closeSoon) { closed(1000, ""); return; }
    c.pending.forEach(function(b) { c.ws.send(b); });
    c.pending = [];
  };
  c.ws.onmessage = function(e) {
    // Text is measured in UTF-8 bytes, so "Zoë" counts as 4 against maxMessage.
    var bytes = typeof e.data === "string" ? new TextEncoder().encode(e.data) : new Uint8Array(e.data);
    if (bytes.length > maxMessage) { closed(1009, "message too large"); return; }
    report(owner, id, 2, 0, 0, bytes, "");
  };
  c.ws.onerror = function() { c.error = "connection failed"; };
  c.ws.onclose = function(e) { closed(e.code, e.code === 1000 ? "" : c.error); };
});

// The bytes are copied out of the C++ heap because a message queued while connecting outlives the
// caller's string. Once the socket is closing or closed, the message is dropped.
EM_JS(void, ludo_net_send, (int owner, int id, const unsigned char* data, int length), {
  var c = (Module.ludoNet || {})[owner + ":" + id];
  if (!c || c.closed || !c.ws) return;
  var copy = HEAPU8.slice(data, data + length);
  if (c.ws.readyState === 0) c.pending.push(copy);
  else if (c.ws.readyState === 1) c.ws.send(copy);
});

// An open socket reports its end later, from its close event. An entry without a socket, or with
// one already closing, is finished at once; a post has no finish and is aborted.
EM_JS(void, ludo_net_close, (int owner, int id), {
  var c = (Module.ludoNet || {})[owner + ":" + id];
  if (!c || c.closed) return;
  if (c.ws && c.ws.readyState === 0) { c.closeSoon = true; return; }
  if (c.ws && c.ws.readyState === 1) { c.ws.close(1000); return; }
  if (c.finish) c.finish(1000, "");
  else if (c.abort) c.abort();
});

EM_JS(void, ludo_net_forget, (int owner), {
  var net = Module.ludoNet || {};
  Object.keys(net).forEach(function(key) {
    // Compares the whole owner part, so owner 1 does not match the key "12:3".
    if (key.split(":")[0] !== String(owner)) return;
    var c = net[key];
    delete net[key];
    if (c.abort) c.abort();
    if (c.ws) {
      c.ws.onopen = c.ws.onmessage = c.ws.onerror = c.ws.onclose = null;
      try { c.ws.close(1000); } catch (e) {}
    }
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE char* ludo_net_buffer(int size) {
  // The extra byte gives a valid address even for size 0. The pointer holds only until the next
  // call, which may move the string.
  eventBytes.assign(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  return &eventBytes[0];
}

extern "C" EMSCRIPTEN_KEEPALIVE void ludo_net_event(int owner, int id, int kind, int status,
                                                    int code, int dataLength, int errorLength) {
  NetEvent e;
  // The numbers sent by the JavaScript side must match the values of NetEvent::Kind.
  e.kind = static_cast<NetEvent::Kind>(kind);
  e.id = id;
  e.status = status;
  e.closeCode = code;
  const size_t n = static_cast<size_t>(dataLength);
  // Copied by length, so zero bytes inside a binary message survive.
  e.data.assign(eventBytes.data(), n);
  e.error.assign(eventBytes.data() + n, static_cast<size_t>(errorLength));
  BrowserWebSocketTransport::deliver(owner, std::move(e));
}

BrowserWebSocketTransport::BrowserWebSocketTransport() : owner_(nextOwner++) {
  ludo_net_setup();
  // The map keeps the address of events_, so this object must stay where it is until its
  // destructor runs.
  owners()[owner_] = &events_;
}

BrowserWebSocketTransport::~BrowserWebSocketTransport() {
  // Erased first, so whatever the aborted requests still report finds no owner and is dropped.
  owners().erase(owner_);
  ludo_net_forget(owner_);
}

void BrowserWebSocketTransport::deliver(int owner, NetEvent event) {
  auto it = owners().find(owner);
  if (it != owners().end()) it->second->push_back(std::move(event));
}

int BrowserWebSocketTransport::post(const std::string& url, const std::string& jsonBody) {
  // Posts and sockets share one counter, because both are kept under the same "owner:id" keys.
  const int id = nextId_++;
  ludo_net_post(owner_, id, url.c_str(), jsonBody.c_str(), static_cast<int>(kMaxHttpBody));
  return id;
}

int BrowserWebSocketTransport::open(const std::string& url) {
  const int id = nextId_++;
  ludo_net_open(owner_, id, url.c_str(), static_cast<int>(kMaxMessage));
  return id;
}

void BrowserWebSocketTransport::send(int id, const std::string& bytes) {
  ludo_net_send(owner_, id, reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<int>(bytes.size()));
}

void BrowserWebSocketTransport::close(int id) { ludo_net_close(owner_, id); }

std::vector<NetEvent> BrowserWebSocketTransport::poll() {
  std::vector<NetEvent> out;
  // Leaves events_ empty; whatever arrives while the caller works through the result waits for the
  // next poll.
  out.swap(events_);
  return out;
}

}  // namespace web
}  // namespace engine
