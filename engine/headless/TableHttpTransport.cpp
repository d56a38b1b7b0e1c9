// TableHttpTransport: see TableHttpTransport.h.
#include "engine/headless/TableHttpTransport.h"

namespace engine {

// Serves canned HTTP results by URL: answer() and fail() store a result, replacing an earlier one
// for the same URL, and get() hands out a copy. One mutex guards both the table and the list of
// requests.
void TableHttpTransport::answer(const std::string& url, long status, const std::string& body) {
  HttpResult r;
  r.ok = true;
  r.status = status;
  r.body.assign(body.begin(), body.end());
  std::lock_guard<std::mutex> lock(mutex_);
  table_[url] = std::move(r);
}

void TableHttpTransport::fail(const std::string& url, const std::string& error) {
  HttpResult r;
  r.error = error;
  std::lock_guard<std::mutex> lock(mutex_);
  table_[url] = std::move(r);
}

HttpResult TableHttpTransport::get(const std::string& url, const HttpLimits& limits,
                                   const std::atomic<bool>&) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Recorded before the lookup, so URLs missing from the table are listed too.
  requested_.push_back(url);
  auto it = table_.find(url);
  if (it == table_.end()) {
    HttpResult missing;
    missing.ok = true;
    missing.status = 404;
    return missing;
  }
  HttpResult r = it->second;
  // A body of exactly maxBodyBytes passes. Only the copy is emptied, so a later get() with a
  // higher limit still succeeds.
  if (r.body.size() > limits.maxBodyBytes) {
    r.ok = false;
    r.body.clear();
    r.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  }
  return r;
}

std::vector<std::string> TableHttpTransport::requested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requested_;
}

}  // namespace engine
