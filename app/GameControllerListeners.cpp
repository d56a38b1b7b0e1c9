// GameController as the kit's Facebook and push listener. For now every callback writes its
// log line and keeps the name or id it is handed; the profile-picture request and download
// are not wired up yet.
#include "app/GameController.h"
#include "engine/Engine.h"

namespace {

const char* yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

void GameController::onLogin(bool isLogin, const std::string& msg) {
  engine::log("Login = %s ::: %s", yesNo(isLogin), msg.c_str());
  if (isLogin) engine::log("Login is Succesful ");
}

void GameController::onSharedSuccess(const std::string&) { engine::log(" my onSharedSuccess "); }

void GameController::onSharedFailed(const std::string&) { engine::log(" my onSharedFailed "); }

void GameController::onSharedCancel() { engine::log(" my onSharedCancel "); }

void GameController::onAPI(const std::string& tag, const std::string& jsonData) {
  engine::log("##FB onAPI: tag -> %s, json -> %s", tag.c_str(), jsonData.c_str());
}

void GameController::onPermission(bool isLogin, const std::string& msg) {
  engine::log(" my onPermission ");
  engine::log("Login = %s ::: %s", yesNo(isLogin), msg.c_str());
}

void GameController::onFetchFriends(bool ok, const std::string& msg) {
  engine::log("##FB fetch %s: %d = %s", "onFetchFriends", ok ? 1 : 0, msg.c_str());
}

void GameController::onRequestInvitableFriends(const kit::FacebookFriendList&) {
  engine::log(" my onRequestInvitableFriends ");
}

void GameController::onInviteFriendsWithInviteIdsResult(bool, const std::string&) {
  engine::log(" my onInviteFriendsWithInviteIdsResult ");
}

void GameController::onInviteFriendsResult(bool result, const std::string& msg) {
  engine::log("%s ::: %s", yesNo(result), msg.c_str());
}

void GameController::onGetUserInfo(const kit::FacebookUserInfo& userInfo) {
  fbUserName = userInfo.name;
  engine::log("user name =  %s ", fbUserName.c_str());
}

void GameController::onRequestGiftResult(bool, const std::string&) {}

void GameController::onSendTag(bool, const std::string&, const std::string&) {}

void GameController::onGetTags(const std::map<std::string, std::string>&) {}

void GameController::onIdsAvailable(const std::string& userId, const std::string& pushToken) {
  userPushID = userId;
  engine::log("OnIdsAvailable call userPushID = %s, pushToken = %s", userPushID.c_str(),
              pushToken.c_str());
}

void GameController::onPostNotification(bool success, const std::string& message) {
  engine::log("onPostNotification call ,success = %d, message = %s ", success ? 1 : 0,
              message.c_str());
}

void GameController::onNotificationReceived(const std::string&, const std::string&) {}

void GameController::onNotificationOpened(const std::string&, const std::string&) {}
