// The clipping node's stencil lives with the clipping node: its actions run while the node is
// shown and stop when the node goes; a replaced stencil is stopped and released.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"

TEST(ClippingNode, StencilActionsRunWhileShownAndEndWithTheNode) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  engine::DrawNode* stencil = engine::DrawNode::create();
  stencil->retain();
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  scene->addChild(clip);
  stencil->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
  host.stepSeconds(0.5);
  EXPECT_NEAR(stencil->getPosition().x, 50, 1) << "an animated mask moves";
  clip->removeFromParent();
  host.stepSeconds(1.0);
  EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(stencil->getPosition().x, 50, 1);
  stencil->release();
}

TEST(ClippingNode, AReplacedStencilStopsAndIsReleasedAndTheNewOneRuns) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  engine::DrawNode* first = engine::DrawNode::create();
  engine::DrawNode* second = engine::DrawNode::create();
  first->retain();
  second->retain();
  engine::ClippingNode* clip = engine::ClippingNode::create(first);
  scene->addChild(clip);
  engine::AutoreleasePool::drain();
  EXPECT_EQ(first->getReferenceCount(), 2u) << "ours and the clipping node's";
  first->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
  second->runAction(engine::MoveBy::create(1.0f, engine::Vec2(0, 100)));
  host.stepSeconds(0.5);
  clip->setStencil(second);
  EXPECT_EQ(first->getReferenceCount(), 1u);
  EXPECT_EQ(second->getReferenceCount(), 2u);
  host.stepSeconds(0.25);
  EXPECT_NEAR(first->getPosition().x, 50, 1) << "the old mask is no longer shown";
  EXPECT_GT(second->getPosition().y, 0) << "the new mask moves";
  clip->setStencil(second);  // the same one again: kept, not released
  EXPECT_EQ(second->getReferenceCount(), 2u);
  first->release();
  second->release();
}

TEST(DrawNode, FanContainsFollowsTheTrianglesNotTheOutline) {
  // A self-crossing outline whose lobes are left and right of its crossing at (5, 5): the fan
  // from point 0 covers (5, 1), which no fill rule on the outline would, and not (5, 9).
  const std::vector<engine::Vec2> bowtie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  EXPECT_TRUE(engine::DrawNode::fanContains(bowtie, engine::Vec2(9, 5)));
  EXPECT_TRUE(engine::DrawNode::fanContains(bowtie, engine::Vec2(5, 1)));
  EXPECT_FALSE(engine::DrawNode::fanContains(bowtie, engine::Vec2(5, 9)));
  EXPECT_FALSE(engine::DrawNode::fanContains({{0, 0}, {1, 1}}, engine::Vec2(0, 0)));
}
