// ProfilePicture: see ProfilePicture.h.
#include "app/ProfilePicture.h"

#include "kit/FacebookService.h"
#include "kit/GraphJson.h"

void requestProfilePicture(kit::FacebookService* facebook) {
  if (facebook)
    facebook->api("/me", "GET", {{"fields", "picture.type(large)"}}, kProfilePictureTag);
}

bool readPictureUrl(const std::string& tag, const std::string& json, std::string* url,
                    std::string* why) {
  if (tag != kProfilePictureTag) {
    *why = "tag " + tag + " is not " + kProfilePictureTag;
    return false;
  }
  rapidjson::Document doc;
  if (!kit::parseGraphJson(json, &doc, why)) return false;
  const rapidjson::Value* picture = kit::objectMember(doc, "picture");
  const rapidjson::Value* data = picture ? kit::objectMember(*picture, "data") : nullptr;
  const rapidjson::Value* found = data ? kit::stringMember(*data, "url") : nullptr;
  if (!found) {
    *why = "no \"picture\".\"data\".\"url\" string in it";
    return false;
  }
  url->assign(found->GetString(), found->GetStringLength());
  return true;
}
