// Services: the installed kit services, with the desktop ones as the fallback.
#include "kit/Services.h"

#include "kit/DesktopAds.h"
#include "kit/DesktopFacebook.h"

namespace kit {
namespace {

DesktopAds desktopAds;
DesktopFacebook desktopFacebook;
AdsService* installedAds = nullptr;
FacebookService* installedFacebook = nullptr;

}  // namespace

AdsService* Services::ads() { return installedAds ? installedAds : &desktopAds; }
FacebookService* Services::facebook() {
  return installedFacebook ? installedFacebook : &desktopFacebook;
}
void Services::setAds(AdsService* service) { installedAds = service; }
void Services::setFacebook(FacebookService* service) { installedFacebook = service; }

}  // namespace kit
