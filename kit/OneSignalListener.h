// OneSignalListener: what the push service would report back to the game.
//
// Nothing registers a listener with the push service today, so none of these is called; the
// interface exists so the controller can take part once a push integration is wanted. The order
// of the operations is the interface's slot order.
//
// Depends on nothing. Usage: `class Controller : public kit::OneSignalListener { ... };`
#pragma once

#include <map>
#include <string>

namespace kit {

class OneSignalListener {
 public:
  virtual void onSendTag(bool success, const std::string& key, const std::string& value) = 0;
  virtual void onGetTags(const std::map<std::string, std::string>& tags) = 0;
  virtual void onIdsAvailable(const std::string& userId, const std::string& pushToken) = 0;
  virtual void onPostNotification(bool success, const std::string& message) = 0;
  virtual void onNotificationReceived(const std::string& message,
                                      const std::string& additionalData) = 0;
  virtual void onNotificationOpened(const std::string& message,
                                    const std::string& additionalData) = 0;

 protected:
  ~OneSignalListener() = default;
};

}  // namespace kit
