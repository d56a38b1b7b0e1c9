// HttpClient: one worker thread fetches the queued requests one after another; finished ones
// wait in a list that the main thread empties in its frame step. The worker never touches a
// request (reference counts are main-thread business): it sees a copy of the URL and an id.
#include "engine/core/HttpClient.h"

#include <chrono>
#include <cstring>

#include "engine/core/HttpRequest.h"
#include "engine/core/HttpResponse.h"

namespace engine {

namespace {

// Carries each GET from the main thread to one worker thread and brings its result back. send()
// parks the retained request in held_ under a fresh id and queues a Job; workerLoop() turns jobs
// into Done entries, and dispatchResponses() uses the id to find the request again. The two
// queues, the limits and the transport are shared under mutex_, while held_ and nextId_ have no
// lock and belong to the main thread. gClient lets the static entry points reach the shared client
// without creating one.
std::atomic<HttpClient*> gClient{nullptr};

bool startsWithNoCase(const std::string& s, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Only s is folded to lower case, so prefix must already be lower case.
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isFetchableUrl(const std::string& url) {
  if (url.size() > 8192) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c > 0x7e) return false;
  size_t rest = 0;
  if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  return url.size() > rest && url[rest] != '/';
}

HttpClient* HttpClient::getInstance() {
  // Made on first use and destroyed at exit, after main() returns: the worker is stopped then.
  static HttpClient client;
  gClient.store(&client, std::memory_order_release);
  return &client;
}

void HttpClient::deliverResponses() {
  HttpClient* client = gClient.load(std::memory_order_acquire);
  if (client) client->dispatchResponses();
}

void HttpClient::dropOutstanding() {
  HttpClient* client = gClient.load(std::memory_order_acquire);
  if (client) client->dropAll();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  HttpClient* self = this;
  // Clears the pointer only if it names this client, so destroying a separately constructed one
  // leaves the shared client registered.
  gClient.compare_exchange_strong(self, nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    // Set under mutex_ together with stopping_: the worker clears cancel_ only under the same lock
    // after seeing stopping_ false, so it cannot wipe out this request to stop.
    cancel_.store(true);
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (auto& entry : held_) entry.second->release();
  held_.clear();
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
  std::lock_guard<std::mutex> lock(mutex_);
  transport_ = std::move(transport);
}

std::shared_ptr<HttpTransport> HttpClient::getTransport() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return transport_;
}

void HttpClient::setLimits(const HttpLimits& limits) {
  std::lock_guard<std::mutex> lock(mutex_);
  limits_ = limits;
}

HttpLimits HttpClient::getLimits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limits_;
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  request->retain();
  const uint64_t id = nextId_++;
  held_[id] = request;
  std::shared_ptr<HttpTransport> transport = getTransport();
  if (!transport) {
    // Even immediate answers go through done_, so a callback never runs inside send().
    finish(id, true, HttpResult());
    return;
  }
  if (!isFetchableUrl(request->getUrl())) {
    HttpResult refused;
    refused.error = "not an http or https URL";
    finish(id, false, std::move(refused));
    return;
  }
  transport->prepare();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(Job{id, request->getUrl(), limits_, std::move(transport)});
    // The thread starts with the first job; later sends find it joinable and only wake it.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  }
  wake_.notify_one();
}

void HttpClient::workerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    // A cancellation left by dropAll() was meant for the previous fetch and must not abort this
    // one.
    cancel_.store(false);
    lock.unlock();
    HttpResult result = job.transport->get(job.url, job.limits, cancel_);
    // Let go before relocking, so if this is the last owner the transport's destructor runs
    // outside mutex_.
    job.transport.reset();
    lock.lock();
    --running_;
    done_.push_back(Done{job.id, false, std::move(result)});
    hasDone_.store(true, std::memory_order_release);
    fetched_.notify_all();
  }
}

void HttpClient::finish(uint64_t id, bool noResponse, HttpResult result) {
  std::lock_guard<std::mutex> lock(mutex_);
  done_.push_back(Done{id, noResponse, std::move(result)});
  hasDone_.store(true, std::memory_order_release);
}

void HttpClient::dispatchResponses() {
  if (!hasDone_.load(std::memory_order_acquire)) return;
  std::vector<Done> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping the list out lets callbacks run without mutex_, so they can call send(), which
    // locks it.
    batch.swap(done_);
    hasDone_.store(false, std::memory_order_relaxed);
  }
  for (Done& d : batch) {
    auto it = held_.find(d.id);
    // A fetch cancelled by dropAll() still posts its Done, and a callback may call dropAll() in
    // mid-batch; either way the id is gone from held_.
    if (it == held_.end()) continue;  // dropped
    HttpRequest* request = it->second;
    // Erased before the callback, so a dropAll() made inside it cannot release this request a
    // second time.
    held_.erase(it);
    const HttpResponseCallback& callback = request->getResponseCallback();
    if (callback) {
      if (d.noResponse) {
        callback(this, nullptr);
      } else {
        auto* response = new HttpResponse(request);
        response->setSucceed(d.result.ok);
        response->setResponseCode(d.result.status);
        response->setResponseData(std::move(d.result.body));
        response->setErrorBuffer(std::move(d.result.error));
        callback(this, response);
        response->release();
      }
    }
    request->release();
  }
}

void HttpClient::dropAll() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
    done_.clear();
    hasDone_.store(false, std::memory_order_relaxed);
    if (running_ > 0) cancel_.store(true);
  }
  fetched_.notify_all();
  std::map<uint64_t, HttpRequest*> held;
  // Emptied before releasing, so code run by a request's destruction sees no stale entries.
  held.swap(held_);
  for (auto& entry : held) entry.second->release();
}

size_t HttpClient::outstandingCount() const { return held_.size(); }

bool HttpClient::waitUntilFetched(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // running_ is needed as well, because a job leaves jobs_ before its fetch ends.
  return fetched_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return jobs_.empty() && running_ == 0; });
}

}  // namespace engine
