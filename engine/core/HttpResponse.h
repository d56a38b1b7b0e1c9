// HttpResponse: what came back for an HttpRequest: whether the transfer completed, the HTTP
// status code, the body bytes and, on failure, a short error text. Made by the client on the
// main thread and handed to the request's callback, which may keep it (retain) or not.
// Depends on: Ref, HttpRequest. Usage: if (r->isSucceed() && r->getResponseCode() == 200) ...
#pragma once

#include <string>
#include <vector>

#include "engine/core/HttpRequest.h"
#include "engine/core/Ref.h"

namespace engine {

class HttpResponse : public Ref {
 public:
  // Keeps the request alive as long as the response.
  explicit HttpResponse(HttpRequest* request);
  ~HttpResponse() override;

  HttpRequest* getHttpRequest() const { return request_; }
  // True when the whole body arrived (whatever the status code says). False for a refused URL,
  // a connection or TLS failure, a timeout, too many redirects or a body over the size limit.
  bool isSucceed() const { return succeed_; }
  // The last HTTP status code received, 0 when none was.
  long getResponseCode() const { return code_; }
  // The body as far as it was kept (empty on most failures).
  const std::vector<char>* getResponseData() const { return &data_; }
  // Empty on success.
  const std::string& getErrorBuffer() const { return error_; }

  void setSucceed(bool succeed) { succeed_ = succeed; }
  void setResponseCode(long code) { code_ = code; }
  void setResponseData(std::vector<char> data) { data_ = std::move(data); }
  void setErrorBuffer(std::string error) { error_ = std::move(error); }

 private:
  HttpRequest* request_;
  bool succeed_ = false;
  long code_ = 0;
  std::vector<char> data_;
  std::string error_;
};

}  // namespace engine
