// DesktopAds: nothing to start on a desktop.
#include "kit/DesktopAds.h"

#include "engine/core/Log.h"

namespace kit {

void DesktopAds::init() { engine::log("kit: ads service ready (desktop: no ad network)"); }

}  // namespace kit
