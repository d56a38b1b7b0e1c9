// OnlineMatchFixture: a simulated online match just built, three computer seats and the player
// in seat 3 as the guest "Robin" with avatar 2, the Facebook service a recording one.
// Depends on MatchFixture and kit's recording services. Usage:
//   class SearchShowTest : public OnlineMatchFixture {};
#pragma once

#include "MatchFixture.h"
#include "kit/RecordingServices.h"
#include "kit/Services.h"

class OnlineMatchFixture : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    kit::Services::setFacebook(&facebook);
    configure({1, 1, 1, 0});
    auto* gc = GameController::getInstance();
    gc->guestName = "Robin";
    gc->guestModeImgNo = 2;
    start(1);
  }
  void TearDown() override {
    kit::Services::setFacebook(nullptr);
    GameController::getInstance()->isMultiplayerMode = false;
    MatchFixture::TearDown();
  }
  kit::RecordingFacebook facebook;
};
