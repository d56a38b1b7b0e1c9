// Fuzz target: the profile picture step's reading of a Graph API answer (size and depth limits,
// the JSON parse, the "picture"."data"."url" chain) and the URL check the download makes.
#include <cstdlib>
#include <string>

#include "app/ProfilePicture.h"
#include "engine/core/HttpTransport.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string url, why;
  if (readPictureUrl(kProfilePictureTag, text, &url, &why)) {
    engine::isFetchableUrl(url);
  } else if (why.empty()) {
    std::abort();  // every refusal says why
  }
  return 0;
}
