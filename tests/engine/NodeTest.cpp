// The node tree: z order, geometry under scale and anchor, cascaded looks, ownership.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Builds small node trees and compares their order, geometry, looks and lifetimes with values
// worked out by hand. Trees that must be running hang under the fixture's scene; the others stay
// loose and are let go by draining the autorelease pool. The last test works on the director
// instead, changing the frame size and reading back the visible area.
class Nodes : public EngineTest {};

// Joins the children's names in their stored order, so a whole ordering is compared as one string.
std::string names(const Node* parent) {
  std::string s;
  for (const Node* c : parent->getChildren()) s += c->getName();
  return s;
}

TEST_F(Nodes, ChildrenSortByZAndEqualZKeepsTheOrderOfAdding) {
  Node* p = Node::create();
  const std::pair<const char*, int> kids[] = {{"a", 1},  {"b", 0}, {"c", 1},
                                              {"d", -1}, {"e", 0}, {"f", 1}};
  for (auto& k : kids) p->addChild(Node::create(), k.second, k.first);
  EXPECT_EQ(names(p), "dbeacf");
  // Moving a node to another z keeps its place among equals by when it was added.
  p->getChildByName("f")->setLocalZOrder(0);
  p->getChildByName("a")->setLocalZOrder(0);
  // f moved to z 0 before a did, yet a comes first, since it was added first: z -1 holds d, z 0
  // holds a, b, e, f and z 1 holds c.
  EXPECT_EQ(names(p), "dabefc");
  AutoreleasePool::drain();
}

TEST_F(Nodes, BoundingBoxFollowsAnchorAndSeparateScales) {
  struct Case {
    Vec2 anchor;
    float sx, sy;
    Rect box;
  };
  // The left edge is 100 - anchor x * 40 * scale x: anchor 1 at scale 2 gives 100 - 80 = 20, with
  // width 80. At scale -1 with anchor 0.5 the edges are 120 and 80, so the box must start at the
  // smaller one and keep a positive width.
  const Case cases[] = {
      {{0.5f, 0.5f}, 1, 1, Rect(80, 180, 40, 40)}, {{0, 0}, 1, 1, Rect(100, 200, 40, 40)},
      {{1, 1}, 2, 1, Rect(20, 160, 80, 40)},       {{0.5f, 0.5f}, 2, 0.5f, Rect(60, 190, 80, 20)},
      {{0.5f, 0}, -1, 1, Rect(80, 200, 40, 40)},  // a mirrored node still has a proper box
  };
  for (const Case& c : cases) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 40));
    n->setPosition(100, 200);
    n->setAnchorPoint(c.anchor);
    n->setScaleX(c.sx);
    n->setScaleY(c.sy);
    Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.getMinX(), c.box.getMinX(), 1e-4) << c.sx << "," << c.sy;
    EXPECT_NEAR(b.getMinY(), c.box.getMinY(), 1e-4);
    EXPECT_NEAR(b.size.width, c.box.size.width, 1e-4);
    EXPECT_NEAR(b.size.height, c.box.size.height, 1e-4);
  }
  AutoreleasePool::drain();
}

TEST_F(Nodes, PointsConvertBetweenNestedScaledNodes) {
  Node* outer = Node::create();
  outer->setPosition(100, 100);
  outer->setScale(2);
  Node* inner = Node::create();
  inner->setContentSize(Size(10, 10));
  inner->setAnchorPoint(Vec2(0.5f, 0.5f));
  inner->setPosition(50, 0);
  outer->addChild(inner);
  scene()->addChild(outer);
  // The inner node's corner is at (50 - 5, 0 - 5) = (45, -5) in the outer node, which doubles it
  // and adds 100: (190, 90). The AR variant below measures from the anchor instead, so (50, 0)
  // becomes (200, 100).
  Vec2 w = inner->convertToWorldSpace(Vec2(0, 0));
  EXPECT_TRUE(w.equals(Vec2(190, 90)));
  EXPECT_TRUE(inner->convertToNodeSpace(w).equals(Vec2(0, 0)));
  EXPECT_TRUE(inner->convertToWorldSpaceAR(Vec2(0, 0)).equals(Vec2(200, 100)));
  Node* other = Node::create();
  other->setPosition(-40, 30);
  scene()->addChild(other);
  EXPECT_TRUE(other->convertToNodeSpace(w).equals(Vec2(230, 60)));
}

TEST_F(Nodes, OpacityAndColourCascadeToChildren) {
  Node* p = Node::create();
  Sprite* c = Sprite::create();
  p->addChild(c);
  p->setOpacity(128);
  c->setOpacity(128);
  p->setColor(Color3B(255, 0, 128));
  // The two opacities multiply: 128 * 128 / 255 is 64.25, shown as 64.
  EXPECT_EQ(c->getDisplayedOpacity(), 64);
  EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 128));
  // Turning the cascade off must take effect at once, leaving the child its own 128.
  p->setCascadeOpacityEnabled(false);
  EXPECT_EQ(c->getDisplayedOpacity(), 128);
  AutoreleasePool::drain();
}

TEST_F(Nodes, EnterAndExitReachTheWholeSubtree) {
  struct Probe : Node {
    std::string* log;
    explicit Probe(std::string* l) : log(l) {}
    void onEnter() override {
      // Calling the base first lets the children enter before this node logs itself, hence "+b+a".
      // onExit does the same, giving "-b-a".
      Node::onEnter();
      *log += "+" + getName();
    }
    void onExit() override {
      Node::onExit();
      *log += "-" + getName();
    }
  };
  std::string log;
  auto* a = new Probe(&log);
  a->autorelease();
  a->setName("a");
  auto* b = new Probe(&log);
  b->autorelease();
  b->setName("b");
  a->addChild(b);
  scene()->addChild(a);
  EXPECT_TRUE(b->isRunning());
  a->removeFromParent();
  // b can still be read here because the autorelease pool, not yet drained, holds a reference to
  // it.
  EXPECT_FALSE(b->isRunning());
  EXPECT_EQ(log, "+b+a-b-a");
}

TEST_F(Nodes, ParentsOwnChildrenAndNothingLeaksAfterADrain) {
  size_t before = Ref::getLiveCount();
  {
    Node* root = Node::create();
    root->retain();
    for (int i = 0; i < 10; ++i) root->addChild(Sprite::create(), i, i);
    EXPECT_NE(root->getChildByTag(3), nullptr);
    root->removeChildByTag(3);
    EXPECT_EQ(root->getChildByTag(3), nullptr);
    AutoreleasePool::drain();
    // The root and nine of its ten sprites remain. The drain frees the removed one; the root lives
    // on through the retain above, the others through their parent.
    EXPECT_EQ(Ref::getLiveCount(), before + 10);
    root->release();
  }
  EXPECT_EQ(Ref::getLiveCount(), before);
}

TEST_F(Nodes, FixedWidthKeepsTheWidthAndFollowsTheAspectRatio) {
  const std::pair<Size, float> frames[] = {{Size(768, 1024), 1024},
                                           {Size(1080, 1920), 1365.3333f},
                                           {Size(1536, 2048), 1024},
                                           {Size(900, 1300), 1109.3333f}};
  for (const auto& f : frames) {
    director().setFrameSize(f.first.width, f.first.height);
    EXPECT_FLOAT_EQ(director().getVisibleSize().width, 768);
    EXPECT_NEAR(director().getVisibleSize().height, f.second, 1e-2);
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
  }
  // A size the window cannot have changes nothing, nor reaches the renderer.
  struct Spy : Renderer {
    std::vector<std::pair<int, int>> sizes;
    void render(Node*) override {}
    void resize(int w, int h) override { sizes.push_back({w, h}); }
  } spy;
  director().setRenderer(&spy);
  const Size before = director().getVisibleSize();
  for (float bad : {0.0f, -5.0f, std::nanf("")}) {
    director().setFrameSize(bad, 1300);
    director().setFrameSize(900, bad);
    director().setDesignResolution(bad, 1024, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(director().getVisibleSize(), before) << bad;
  }
  director().setRenderer(nullptr);
  for (const auto& s : spy.sizes) EXPECT_EQ(s, std::make_pair(900, 1300));
  // Window pixels (origin top left) land on design units (origin bottom left).
  director().setFrameSize(1080, 1920);
  GLView* view = director().getOpenGLView();
  EXPECT_TRUE(view->frameToDesign(0, 0).equals(Vec2(0, 1365.3333f), 1e-2f));
  EXPECT_TRUE(view->frameToDesign(1080, 1920).equals(Vec2(768, 0), 1e-2f));
  EXPECT_TRUE(view->frameToDesign(540, 960).equals(Vec2(384, 682.6667f), 1e-2f));
  // And back: the page places its text field over a box this way.
  for (const Vec2 p : {Vec2(0, 0), Vec2(1080, 1920), Vec2(137, 1500)}) {
    EXPECT_TRUE(view->designToFrame(view->frameToDesign(p.x, p.y)).equals(p, 1e-2f));
  }
}

// asSprite answers as dynamic_cast<Sprite*> does, for sprites, sprites of a kind of their own
// and nodes that are no sprite.
TEST_F(Nodes, AsSpriteFindsExactlyTheSprites) {
  struct Badge : Sprite {};
  auto* badge = new Badge();
  badge->autorelease();
  Node* nodes[] = {Node::create(),  Sprite::create(), badge,
                   Layer::create(), Scene::create(),  Label::createWithSystemFont("7", "", 20),
                   Menu::create()};
  for (Node* n : nodes) {
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->asSprite(), dynamic_cast<Sprite*>(n));
  }
  EXPECT_EQ(nodes[2]->asSprite(), badge);
}

}  // namespace
