// A headless engine with a running scene, for the engine tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"

namespace enginetest {

// Starts a fresh headless host for each test and runs an empty scene on its director, so tests
// begin with a live stage. The scene pointer takes no reference, so it relies on the engine
// keeping that scene.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.reset(new engine::HeadlessHost());
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
  }
  void TearDown() override { host_.reset(); }

  engine::Director& director() { return host_->director(); }
  engine::HeadlessHost& host() { return *host_; }
  engine::Scene* scene() { return scene_; }
  double now() { return director().getTotalTime(); }

  std::unique_ptr<engine::HeadlessHost> host_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace enginetest
