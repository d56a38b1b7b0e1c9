// CurlHttpTransport: one easy handle per request. The protocols, redirects, timeouts and TLS
// checks are set on every handle; nothing is read from the environment or a .netrc, and no
// cookies are kept.
#include "engine/http/CurlHttpTransport.h"

#include <curl/curl.h>

#include <cmath>

#include "engine/http/CurlLibrary.h"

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

// libcurl is loaded and started on the game's thread: its TLS library, started on a worker,
// leaves that thread's state behind.
void CurlHttpTransport::prepare() { CurlLibrary::get(nullptr); }

HttpResult CurlHttpTransport::get(const std::string& url, const HttpLimits& limits,
                                  const std::atomic<bool>& cancelled) {
  HttpResult result;
  if (!isFetchableUrl(url)) {
    result.error = "not an http or https URL";
    return result;
  }
  std::string why;
  const CurlLibrary* lib = CurlLibrary::get(&why);
  if (!lib) {
    result.error = why;
    return result;
  }
  CURL* curl = lib->easyInit();
  if (!curl) {
    result.error = "libcurl could not start a transfer";
    return result;
  }
  Transfer transfer;
  transfer.maxBody = limits.maxBodyBytes;
  transfer.cancelled = &cancelled;
  char errorText[CURL_ERROR_SIZE] = {0};

  lib->easySetopt(curl, CURLOPT_URL, url.c_str());
  lib->easySetopt(curl, CURLOPT_HTTPGET, 1L);
  lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  lib->easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMillis(limits.connectTimeoutSeconds));
  lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, toMillis(limits.totalTimeoutSeconds));
  lib->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM for timeouts
  // A Content-Length over the limit stops the transfer at once; the write callback counts too.
  lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
  lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
  lib->easySetopt(curl, CURLOPT_USERAGENT, "ludo");

  const CURLcode code = lib->easyPerform(curl);
  long status = 0;
  lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib->easyCleanup(curl);

  result.status = status;
  if (code == CURLE_OK) {
    result.ok = true;
    result.body = std::move(transfer.body);
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
  } else {
    result.error = errorText[0] != '\0' ? errorText : lib->easyStrerror(code);
  }
  return result;
}

}  // namespace engine
