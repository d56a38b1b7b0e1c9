// FacebookListener: what the social-login service reports back to the game.
//
// The Facebook service of the kit calls these on the engine's main thread. The order of the
// operations is the interface's slot order and is kept as it stands.
//
// Depends on nothing. Usage:
// `kit::Services::facebook()->setListener(GameController::getInstance());`
#pragma once

#include <string>
#include <vector>

namespace kit {

// The logged-in user as the Graph API describes them.
struct FacebookUserInfo {
  std::string userId;
  std::string name;
  std::string firstName;
  std::string lastName;
  std::string pictureUrl;
};

// One friend of the user (invitable friends carry a token instead of an id).
struct FacebookFriend {
  std::string id;
  std::string name;
  std::string pictureUrl;
};
using FacebookFriendList = std::vector<FacebookFriend>;

class FacebookListener {
 public:
  virtual void onLogin(bool isLogin, const std::string& msg) = 0;
  virtual void onSharedSuccess(const std::string& message) = 0;
  virtual void onSharedFailed(const std::string& message) = 0;
  virtual void onSharedCancel() = 0;
  virtual void onAPI(const std::string& tag, const std::string& jsonData) = 0;
  virtual void onPermission(bool isLogin, const std::string& msg) = 0;
  virtual void onFetchFriends(bool ok, const std::string& msg) = 0;
  virtual void onRequestInvitableFriends(const FacebookFriendList& friends) = 0;
  virtual void onInviteFriendsWithInviteIdsResult(bool result, const std::string& msg) = 0;
  virtual void onInviteFriendsResult(bool result, const std::string& msg) = 0;
  virtual void onGetUserInfo(const FacebookUserInfo& userInfo) = 0;
  virtual void onRequestGiftResult(bool result, const std::string& msg) = 0;

 protected:
  // Listeners are never deleted through this interface.
  ~FacebookListener() = default;
};

}  // namespace kit
