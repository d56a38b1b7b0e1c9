// GameController as the kit's Facebook and push listener: every callback writes its log line
// and keeps the name or id it is handed; a login asks for the profile picture, whose Graph API
// answer starts its download, and a download that decodes becomes fbProfileTexture.
//
// Anything wrong with the answer or the download (another tag, not JSON, no URL, a failed or
// refused transfer, an error status, bytes that are not a picture) keeps the picture there was
// (or none) and logs why, so the next request (main menu, match's Facebook button) tries again.
#include "app/GameController.h"
#include "app/ProfilePicture.h"
#include "engine/Engine.h"
#include "engine/core/HttpClient.h"
#include "engine/core/HttpRequest.h"
#include "engine/core/HttpResponse.h"
#include "engine/core/ImageHeader.h"
#include "kit/Services.h"
#include "screens/Message.h"

namespace {

const char* yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

void GameController::onLogin(bool isLogin, const std::string& msg) {
  engine::log("Login = %s ::: %s", yesNo(isLogin), engine::logSafe(msg).c_str());
  if (!isLogin) {
    // Said on the screen too: the tap on the Facebook button would otherwise answer nothing.
    const bool notSetUp = msg.find("no Graph API server") != std::string::npos;
    screens::showMessageOnRunningScreen(notSetUp ? "Facebook login is not set up on this computer."
                                                 : "Facebook login failed.");
    return;
  }
  engine::log("Login is Succesful ");
  requestProfilePicture(kit::Services::facebook());
}

void GameController::onSharedSuccess(const std::string&) { engine::log(" my onSharedSuccess "); }

void GameController::onSharedFailed(const std::string&) { engine::log(" my onSharedFailed "); }

void GameController::onSharedCancel() { engine::log(" my onSharedCancel "); }

void GameController::onAPI(const std::string& tag, const std::string& jsonData) {
  engine::log("##FB onAPI: tag -> %s, json -> %s", engine::logSafe(tag).c_str(),
              engine::logSafe(jsonData).c_str());
  std::string url, why;
  if (!readPictureUrl(tag, jsonData, &url, &why)) {
    engine::log("FB picture: answer ignored: %s", engine::logSafe(why).c_str());
    return;
  }
  auto* request = new engine::HttpRequest();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setTag(kProfilePictureTag);
  request->setResponseCallback([](engine::HttpClient* client, engine::HttpResponse* response) {
    GameController::getInstance()->onHttpRequestPhotoCompleted(client, response);
  });
  engine::HttpClient::getInstance()->send(request);
  request->release();  // the client keeps it until the response is delivered
}

void GameController::onHttpRequestPhotoCompleted(engine::HttpClient*,
                                                 engine::HttpResponse* response) {
  if (!response) {
    engine::log("No Response");
    return;
  }
  if (!response->isSucceed()) {
    engine::log("FB picture: download failed: %s; the old picture stays",
                engine::logSafe(response->getErrorBuffer()).c_str());
    return;
  }
  const long status = response->getResponseCode();
  if (status < 200 || status > 299) {
    engine::log("FB picture: download answered HTTP %ld; the old picture stays", status);
    return;
  }
  const std::vector<char>& body = *response->getResponseData();
  auto* image = new engine::Image();
  engine::Texture2D* texture = nullptr;
  if (image->initWithImageData(reinterpret_cast<const uint8_t*>(body.data()), body.size()))
    texture = engine::Texture2D::createWithImage(image);
  image->release();
  if (!texture) {
    engine::log(
        "FB picture: the %zu bytes downloaded are not a PNG or JPEG picture of at most %d x %d; "
        "the old picture stays",
        body.size(), engine::kMaxImageSide, engine::kMaxImageSide);
    return;
  }
  // The new texture is taken before the old one goes: a sprite may still show the old one.
  texture->retain();
  engine::Texture2D* old = fbProfileTexture;
  fbProfileTexture = texture;
  if (old) old->release();
  engine::log("FB picture: new picture, %d x %d", texture->getWidth(), texture->getHeight());
}

void GameController::onPermission(bool isLogin, const std::string& msg) {
  engine::log(" my onPermission ");
  engine::log("Login = %s ::: %s", yesNo(isLogin), engine::logSafe(msg).c_str());
}

void GameController::onFetchFriends(bool ok, const std::string& msg) {
  engine::log("##FB fetch %s: %d = %s", "onFetchFriends", ok ? 1 : 0, engine::logSafe(msg).c_str());
}

void GameController::onRequestInvitableFriends(const kit::FacebookFriendList&) {
  engine::log(" my onRequestInvitableFriends ");
}

void GameController::onInviteFriendsWithInviteIdsResult(bool, const std::string&) {
  engine::log(" my onInviteFriendsWithInviteIdsResult ");
}

void GameController::onInviteFriendsResult(bool result, const std::string& msg) {
  engine::log("%s ::: %s", yesNo(result), engine::logSafe(msg).c_str());
}

void GameController::onGetUserInfo(const kit::FacebookUserInfo& userInfo) {
  fbUserName = userInfo.name;
  engine::log("user name =  %s ", engine::logSafe(fbUserName).c_str());
}

void GameController::onRequestGiftResult(bool, const std::string&) {}

void GameController::onSendTag(bool, const std::string&, const std::string&) {}

void GameController::onGetTags(const std::map<std::string, std::string>&) {}

void GameController::onIdsAvailable(const std::string& userId, const std::string& pushToken) {
  userPushID = userId;
  engine::log("OnIdsAvailable call userPushID = %s, pushToken = %s",
              engine::logSafe(userPushID).c_str(), engine::logSafe(pushToken).c_str());
}

void GameController::onPostNotification(bool success, const std::string& message) {
  engine::log("onPostNotification call ,success = %d, message = %s ", success ? 1 : 0,
              engine::logSafe(message).c_str());
}

void GameController::onNotificationReceived(const std::string&, const std::string&) {}

void GameController::onNotificationOpened(const std::string&, const std::string&) {}
