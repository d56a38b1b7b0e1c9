// The search reel's window: the Bezier samples of its corners, its outline and the region its
// stencil covers, the self-crossing outline of the reel's own window included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "rules/GamePlay.h"

using engine::Vec2;

namespace {

const Vec2 kUnset(-999, -999);

void expectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want, float tolerance) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, tolerance) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, tolerance) << "point " << i;
  }
}

// The outline a mask's stencil fills (empty when the mask is not built as a draw node's fan).
std::vector<Vec2> outlineOf(engine::ClippingNode* mask) {
  auto* stencil = mask ? dynamic_cast<engine::DrawNode*>(mask->getStencil()) : nullptr;
  if (!stencil || stencil->getPolygons().size() != 1) return {};
  return stencil->getPolygons()[0].points;
}

}  // namespace

class RoundedMaskTest : public ::testing::Test {
 protected:
  engine::HeadlessHost host;
};

TEST_F(RoundedMaskTest, ACurveIsSampledFromItsStartAtEvenStepsOfTAndNeverAtItsEnd) {
  // Along (0,0) (1,2) (3,2) (4,0) the samples at quarter steps are exact binary fractions.
  const Vec2 p0(0, 0), p1(1, 2), p2(3, 2), p3(4, 0);
  struct Case {
    unsigned segments;
    std::vector<Vec2> written;
  };
  const Case cases[] = {
      {1, {Vec2(0, 0)}},
      {4, {Vec2(0, 0), Vec2(0.90625f, 1.125f), Vec2(2, 1.5f), Vec2(3.09375f, 1.125f)}},
  };
  for (const Case& c : cases) {
    // Written from index 2 on; the slots around them keep what they held.
    std::vector<Vec2> points(c.segments + 4, kUnset);
    ASSERT_TRUE(GamePlay::appendCubicBezier(2, points, p0, p1, p2, p3, c.segments));
    std::vector<Vec2> want(2, kUnset);
    want.insert(want.end(), c.written.begin(), c.written.end());
    want.insert(want.end(), 2, kUnset);
    SCOPED_TRACE(c.segments);
    expectPoints(points, want, 1e-6f);
  }
}

TEST_F(RoundedMaskTest, ACurveThatWouldRunPastTheListIsNotWrittenAtAll) {
  struct Case {
    int start;
    unsigned segments;
    bool fits;
  };
  const Case cases[] = {
      {2, 3, true},             // ends on the last slot
      {0, 5, true},             // the whole list
      {3, 3, false},            // one past the end
      {5, 1, false},            // starts past the end
      {-1, 2, false},           // starts before the list
      {1, 0xFFFFFFFFu, false},  // a count that wraps round
  };
  for (const Case& c : cases) {
    std::vector<Vec2> points(5, kUnset);
    EXPECT_EQ(GamePlay::appendCubicBezier(c.start, points, Vec2(1, 1), Vec2(2, 2), Vec2(3, 3),
                                          Vec2(4, 4), c.segments),
              c.fits)
        << c.start << " + " << c.segments;
    if (!c.fits) expectPoints(points, std::vector<Vec2>(5, kUnset), 0);
  }
}

TEST_F(RoundedMaskTest, TheOutlineIsFourSampledCornersClosedAtTheFirstCornersStart) {
  // One sample per corner: the four corners' start points, then the first again.
  expectPoints(outlineOf(GamePlay::createRoundedRectMaskNode(engine::Size(200, 100), 40, 0, 1)),
               {{0, 40}, {160, 0}, {200, 60}, {40, 100}, {0, 40}}, 0);
  // Four per corner on the reel's window (287 x 425, radius 425). The inner samples depend on
  // the control points' distance from their corners, 0.44777155 of the radius.
  expectPoints(outlineOf(GamePlay::createRoundedRectMaskNode(engine::Size(287, 425), 425, 0, 4)),
               {{0, 425},
                {33.4020f, 259.5809f},
                {124.4886f, 124.4886f},
                {259.5809f, 33.4020f},
                {-138, 0},
                {27.4191f, 33.4020f},
                {162.5114f, 124.4886f},
                {253.5980f, 259.5809f},
                {287, 0},
                {253.5980f, 165.4191f},
                {162.5114f, 300.5114f},
                {27.4191f, 391.5980f},
                {425, 425},
                {259.5809f, 391.5980f},
                {124.4886f, 300.5114f},
                {33.4020f, 165.4191f},
                {0, 425}},
               2e-3f);
}

// Every match makes the reel's window again: a mask made again, after others, has exactly the
// points of the first, and one that differs only by the sign of a zero radius has its own (the
// closing point is the first corner's start, (0, radius), as it is).
TEST_F(RoundedMaskTest, AMaskMadeAgainHasExactlyTheSameOutline) {
  auto make = [](float w, float h, float r, int n) {
    return outlineOf(GamePlay::createRoundedRectMaskNode(engine::Size(w, h), r, 0, n));
  };
  const std::vector<Vec2> window = make(287, 425, 425, 1000), small = make(200, 100, 40, 4);
  for (const auto& [again, first] : {std::make_pair(make(287, 425, 425, 1000), window),
                                     std::make_pair(make(287, 425, 425, 1000), window),
                                     std::make_pair(make(200, 100, 40, 4), small)}) {
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(again[i].x, first[i].x) << "point " << i;
      EXPECT_EQ(again[i].y, first[i].y) << "point " << i;
    }
  }
  EXPECT_FALSE(std::signbit(make(200, 100, 0.0f, 4).back().y));
  EXPECT_TRUE(std::signbit(make(200, 100, -0.0f, 4).back().y));
  EXPECT_EQ(make(200, 100, 40, 5).size(), 21u);
}

TEST_F(RoundedMaskTest, TheStencilIsOneOpaqueWhiteFanWithoutBorder) {
  engine::ClippingNode* mask =
      GamePlay::createRoundedRectMaskNode(engine::Size(287, 425), 425, 0, 1000);
  ASSERT_NE(mask, nullptr);
  auto* stencil = dynamic_cast<engine::DrawNode*>(mask->getStencil());
  ASSERT_NE(stencil, nullptr);
  EXPECT_FLOAT_EQ(stencil->getLineWidth(), 2);
  ASSERT_EQ(stencil->getPolygons().size(), 1u);
  const engine::DrawNode::Polygon& fan = stencil->getPolygons()[0];
  EXPECT_EQ(fan.points.size(), 4001u);
  EXPECT_EQ(fan.fill.toColor4B(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(fan.borderWidth, 0);
  EXPECT_FALSE(mask->isInverted());
}

TEST_F(RoundedMaskTest, AModestRadiusRoundsTheCornersOff) {
  engine::ClippingNode* mask =
      GamePlay::createRoundedRectMaskNode(engine::Size(200, 100), 40, 0, 100);
  ASSERT_NE(mask, nullptr);
  for (Vec2 in : {Vec2(100, 50), Vec2(1, 50), Vec2(199, 50), Vec2(100, 1), Vec2(100, 99),
                  Vec2(15, 15), Vec2(185, 85)})
    EXPECT_TRUE(mask->clipContains(in)) << in.x << ", " << in.y;
  // The corners' tips lie outside the arcs.
  for (Vec2 out :
       {Vec2(3, 3), Vec2(197, 3), Vec2(197, 97), Vec2(3, 97), Vec2(-1, 50), Vec2(100, 101)})
    EXPECT_FALSE(mask->clipContains(out)) << out.x << ", " << out.y;
}

TEST_F(RoundedMaskTest, TheReelsWindowCrossesItselfIntoWedgesBesideItsBottomEdgeOnly) {
  const float w = 287, h = 425;
  engine::ClippingNode* mask = GamePlay::createRoundedRectMaskNode(engine::Size(w, h), h, 0, 1000);
  ASSERT_NE(mask, nullptr);
  const std::vector<Vec2> outline = outlineOf(mask);
  ASSERT_EQ(outline.size(), 4001u);
  float minX = 0, maxX = 0;
  for (const Vec2& p : outline) {
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, h);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_FLOAT_EQ(minX, -138);
  EXPECT_GT(maxX, 421);

  // The whole window shows, and wedges beside it near the bottom edge.
  for (float y = 0.5f; y < h; y += 12)
    for (float x = 0.5f; x < w; x += 12)
      ASSERT_TRUE(mask->clipContains(Vec2(x, y))) << x << ", " << y;
  for (Vec2 wedge : {Vec2(-135, 4), Vec2(-100, 100), Vec2(418, 4), Vec2(300, 100)})
    EXPECT_TRUE(mask->clipContains(wedge)) << wedge.x << ", " << wedge.y;
  // Nothing above or below it, and nothing beside it higher up.
  for (Vec2 out : {Vec2(143, h + 0.5f), Vec2(143, -0.5f), Vec2(-137, h + 0.5f), Vec2(-140, 4),
                   Vec2(425, 4), Vec2(-100, 200), Vec2(320, 200)})
    EXPECT_FALSE(mask->clipContains(out)) << out.x << ", " << out.y;
}
