// RecordingServices: both recording kit services for tests in one include.
//
// Depends on RecordingAds and RecordingFacebook. Usage: `#include "kit/RecordingServices.h"`
#pragma once

#include "kit/RecordingAds.h"
#include "kit/RecordingFacebook.h"
