// DesktopServices: both desktop stand-ins of the kit in one include.
//
// Depends on DesktopAds and DesktopFacebook. Usage: `#include "kit/DesktopServices.h"`
#pragma once

#include "kit/DesktopAds.h"
#include "kit/DesktopFacebook.h"
