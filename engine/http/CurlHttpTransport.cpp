// CurlHttpTransport: one easy handle per request. The protocols, redirects, timeouts and TLS
// checks are set on every handle; nothing is read from the environment or a .netrc, and no
// cookies are kept.
#include "engine/http/CurlHttpTransport.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace engine {

namespace {

struct Transfer {
  std::vector<char> body;
  size_t maxBody = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

size_t onWrite(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (n > t->maxBody - t->body.size()) {
    t->tooLarge = true;
    return 0;  // curl stops with CURLE_WRITE_ERROR
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancelled->load() ? 1 : 0;
}

long toMillis(double seconds) {
  if (!(seconds > 0)) return 1;
  return static_cast<long>(std::ceil(seconds * 1000.0));
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() = default;

// Most runs never fetch anything, and the TLS library's start-up costs a few megabytes of memory.
// It runs on the game's thread: started on a worker, it leaves that thread's state behind.
void CurlHttpTransport::prepare() { startLibcurl(); }

void CurlHttpTransport::startLibcurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult CurlHttpTransport::get(const std::string& url, const HttpLimits& limits,
                                  const std::atomic<bool>& cancelled) {
  HttpResult result;
  if (!isFetchableUrl(url)) {
    result.error = "not an http or https URL";
    return result;
  }
  startLibcurl();
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "libcurl could not start a transfer";
    return result;
  }
  Transfer transfer;
  transfer.maxBody = limits.maxBodyBytes;
  transfer.cancelled = &cancelled;
  char errorText[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMillis(limits.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMillis(limits.totalTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM for timeouts
  // A Content-Length over the limit stops the transfer at once; the write callback counts too.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "ludo");

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  result.status = status;
  if (code == CURLE_OK) {
    result.ok = true;
    result.body = std::move(transfer.body);
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
  } else {
    result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  }
  return result;
}

}  // namespace engine
