// HttpRequest and HttpResponse: the two reference-counted halves of one GET.
#include "engine/core/HttpRequest.h"

#include "engine/core/HttpResponse.h"

namespace engine {

HttpRequest* HttpRequest::create() {
  auto* r = new HttpRequest();
  r->autorelease();
  return r;
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
  if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
  if (request_) request_->release();
}

}  // namespace engine
