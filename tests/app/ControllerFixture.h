// ControllerFixture: a fresh headless engine per test with GameController put back to a known
// state: screens 0/0, no multiplayer flag, the wall clock, and a recorder as the host so every
// ad and vibration request is kept with its virtual time. Log lines are captured too.
//
// GameController is a process singleton: what a test changes in it (switches, configuration)
// stays for the next test unless that test loads the store again, so tests that read the
// configuration start with SplashScreen::loadStoredData() on the fresh store.
//
// Depends on the headless host, GameController and RecordingExtrasImpl.
// Usage: `class MyTest : public ControllerFixture {}; TEST_F(MyTest, X) { gc->createScene(1, 0, 0);
// }`
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"
#include "platform/RecordingExtrasImpl.h"

struct LogLine {
  int priority;
  std::string tag;
  std::string text;
};

class ControllerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([this](int priority, const std::string& tag, const std::string& text) {
      logLines.push_back({priority, tag, text});
    });
    host = std::make_unique<engine::HeadlessHost>();
    gc = GameController::getInstance();
    gc->setCurGameScreen(0);
    gc->setPrevGameScreen(0);
    gc->isMultiplayerMode = false;
    gc->setTimeSource(nullptr);
    hostCalls = RecordingExtrasImpl::installInto(gc->getExtras());
  }

  void TearDown() override {
    gc->setTimeSource(nullptr);
    gc->setScreenGate(nullptr);
    gc->setChangeGate(nullptr);
    host.reset();
    engine::setLogSink({});
  }

  engine::Director& director() { return host->director(); }
  engine::MemoryUserStore& store() { return host->memoryStore(); }
  engine::RecordingAudio& audio() { return host->audio(); }

  // The one layer of the running scene (every screen is one layer alone in its scene).
  template <typename T>
  T* runningLayer() {
    engine::Scene* scene = director().getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

  bool logged(const std::string& text) const {
    for (const LogLine& l : logLines)
      if (l.text == text) return true;
    return false;
  }

  std::unique_ptr<engine::HeadlessHost> host;
  GameController* gc = nullptr;
  RecordingExtrasImpl* hostCalls = nullptr;
  std::vector<LogLine> logLines;
};
