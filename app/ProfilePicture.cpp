// ProfilePicture: see ProfilePicture.h.
#include "app/ProfilePicture.h"

#include "kit/FacebookService.h"
#include "kit/GraphJson.h"

void requestProfilePicture(kit::FacebookService* facebook) {
  // A null service sends nothing, so no answer will follow.
  if (facebook)
    facebook->api("/me", "GET", {{"fields", "picture.type(large)"}}, kProfilePictureTag);
}

bool readPictureUrl(const std::string& tag, const std::string& json, std::string* url,
                    std::string* why) {
  // The tag is compared before any parsing, so another request's answer leaves *url untouched and
  // only sets *why.
  if (tag != kProfilePictureTag) {
    *why = "tag " + tag + " is not " + kProfilePictureTag;
    return false;
  }
  return kit::readGraphString(json, {"picture", "data", "url"}, url, why);
}
