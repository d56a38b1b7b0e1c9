// ProfilePicture: the Facebook profile picture's request and the reading of its Graph API
// answer. The request is the same wherever it is sent (after a login, from the main menu, from
// the match's Facebook button); the answer must carry the request's tag and a
// "picture"."data"."url" string, and is refused first when it is too long or too deeply nested
// (see kit/GraphJson.h).
//
// Depends on the kit's Facebook service and GraphJson. Usage:
//   requestProfilePicture(); ... std::string url, why; if (readPictureUrl(tag, json, &url, &why))
#pragma once

#include <string>

namespace kit {
class FacebookService;
}

// The tag the picture's Graph API request carries and its answer must carry.
constexpr const char* kProfilePictureTag = "/me/picture";

// Sends the Graph API request for the picture: "/me", "GET", fields = picture.type(large).
void requestProfilePicture(kit::FacebookService* facebook);

// The picture's URL from a Graph API answer; false with the reason when the answer is not one
// (another tag, refused or not JSON, no "picture"."data"."url" string).
bool readPictureUrl(const std::string& tag, const std::string& json, std::string* url,
                    std::string* why);
