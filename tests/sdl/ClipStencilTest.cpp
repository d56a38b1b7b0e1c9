// The clipping stencil of the match-search window, as the match builds it: a rounded rectangle
// 287 x 425 with radius 425 and 1000 samples per corner, whose outline crosses itself. Content must
// show exactly on the union of the fan triangles (point 0, point i, point i + 1), wedges beside the
// rectangle included, and never above y = 425 or below y = 0.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "SdlStage.h"
#include "app/GameController.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/ScrollView.h"
#include "rules/GamePlay.h"

using engine::Vec2;

namespace {

// Per row y, the union of the intervals the fan's triangles cut from the line.
std::vector<std::pair<double, double>> rowCover(const std::vector<Vec2>& pts, double y) {
  std::vector<std::pair<double, double>> spans;
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    const Vec2 tri[3] = {pts[0], pts[i], pts[i + 1]};
    double lo = 1e9, hi = -1e9;
    for (int e = 0; e < 3; ++e) {
      const Vec2 a = tri[e], b = tri[(e + 1) % 3];
      if ((a.y <= y && b.y >= y) || (b.y <= y && a.y >= y)) {
        if (a.y == b.y) {
          lo = std::min({lo, static_cast<double>(a.x), static_cast<double>(b.x)});
          hi = std::max({hi, static_cast<double>(a.x), static_cast<double>(b.x)});
        } else {
          const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    if (lo <= hi) spans.emplace_back(lo, hi);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, s.second);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

// Distance from x to the covered set (negative inside, by how far from its edge).
double signedDistance(const std::vector<std::pair<double, double>>& spans, double x) {
  double best = 1e9;
  for (const auto& s : spans) {
    if (x >= s.first && x <= s.second) return -std::min(x - s.first, s.second - x);
    best = std::min(best, std::min(std::fabs(x - s.first), std::fabs(x - s.second)));
  }
  return best;
}

engine::ClippingNode* findClip(engine::Node* node) {
  if (auto* clip = dynamic_cast<engine::ClippingNode*>(node)) return clip;
  for (engine::Node* child : node->getChildren())
    if (engine::ClippingNode* clip = findClip(child)) return clip;
  return nullptr;
}

}  // namespace

TEST_F(SdlStage, RoundedMaskClipsToTheUnionOfItsFanTriangles) {
  const float w = 287, h = 425, r = 425;
  engine::ClippingNode* clip = GamePlay::createRoundedRectMaskNode(engine::Size(w, h), r, 0, 1000);
  ASSERT_NE(clip, nullptr);
  auto* stencil = dynamic_cast<engine::DrawNode*>(clip->getStencil());
  ASSERT_NE(stencil, nullptr);
  ASSERT_EQ(stencil->getPolygons().size(), 1u);
  const std::vector<Vec2> outline = stencil->getPolygons()[0].points;
  ASSERT_EQ(outline.size(), 4001u);

  const float ox = 240, oy = 300;  // the node's origin on screen
  clip->setPosition(ox, oy);
  clip->addChild(block(-ox, -oy, kWidth, kHeight, 255, 0, 0));  // content over the whole window
  scene()->addChild(clip);
  draw();

  int inside = 0, outside = 0, wrongIn = 0, wrongOut = 0, leftWedge = 0, rightWedge = 0;
  for (int py = 0; py < kHeight; ++py) {
    const double y = py + 0.5 - oy;  // pixel centre in the node's coordinates
    // Rows within a pixel of a row where the cover changes are left out: their edges are
    // where rasterisation may round either way.
    const auto row = rowCover(outline, y);
    const auto above = rowCover(outline, y + 1), below = rowCover(outline, y - 1);
    for (int px = 0; px < kWidth; ++px) {
      const double x = px + 0.5 - ox;
      const double d = signedDistance(row, x);
      const double da = signedDistance(above, x), db = signedDistance(below, x);
      const bool red = at(px, py).r > 128;
      if (d < -1 && da < -1 && db < -1) {
        ++inside;
        if (!red) ++wrongIn;
        if (x < -1) ++leftWedge;
        if (x > w + 1) ++rightWedge;
      } else if (d > 1 && da > 1 && db > 1) {
        ++outside;
        if (red) ++wrongOut;
      }
      if ((y > h + 0.5 || y < -0.5) && red) ++wrongOut;  // never above 425 or below 0
    }
  }
  EXPECT_EQ(wrongIn, 0) << "pixels inside the fan union that show no content";
  EXPECT_EQ(wrongOut, 0) << "pixels outside the fan union that show content";
  EXPECT_GT(inside, static_cast<int>(w * h * 0.9));
  EXPECT_GT(outside, 100000);
  // The crossing outline's wedges beside the rectangle near its bottom edge are part of it.
  EXPECT_GT(leftWedge, 500);
  EXPECT_GT(rightWedge, 500);
  EXPECT_TRUE(near(at(static_cast<int>(ox - 100), static_cast<int>(oy + 3)), 255, 0, 0));
  EXPECT_TRUE(near(at(static_cast<int>(ox + 380), static_cast<int>(oy + 3)), 255, 0, 0));
}

TEST_F(SdlStage, NestedClipsIntersectAndSiblingClipsStartAfresh) {
  // Outer clip: x 100..300; inner clip: y 100..300 inside it. A sibling clip afterwards must
  // not inherit the first clip's stencil.
  auto rectStencil = [](float x0, float y0, float x1, float y1) {
    engine::DrawNode* d = engine::DrawNode::create();
    d->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), engine::Color4F(1, 1, 1, 1));
    return d;
  };
  engine::ClippingNode* outer = engine::ClippingNode::create(rectStencil(100, 0, 300, 1024));
  engine::ClippingNode* inner = engine::ClippingNode::create(rectStencil(0, 100, 768, 300));
  inner->addChild(block(0, 0, kWidth, kHeight, 0, 255, 0));
  outer->addChild(inner);
  scene()->addChild(outer);
  engine::ClippingNode* sibling = engine::ClippingNode::create(rectStencil(500, 500, 600, 600));
  sibling->addChild(block(0, 0, kWidth, kHeight, 0, 0, 255));
  scene()->addChild(sibling);
  engine::ClippingNode* inverted = engine::ClippingNode::create(rectStencil(0, 700, 700, 1024));
  inverted->setInverted(true);
  inverted->addChild(block(700, 900, 68, 124, 255, 255, 0));
  inverted->addChild(block(600, 900, 68, 124, 255, 255, 0));
  scene()->addChild(inverted);
  draw();
  EXPECT_TRUE(near(at(200, 200), 0, 255, 0)) << at(200, 200);
  EXPECT_TRUE(near(at(50, 200), 0, 0, 0)) << at(50, 200);
  EXPECT_TRUE(near(at(200, 400), 0, 0, 0)) << at(200, 400);
  EXPECT_TRUE(near(at(550, 550), 0, 0, 255)) << at(550, 550);
  EXPECT_TRUE(near(at(450, 550), 0, 0, 0)) << at(450, 550);
  EXPECT_TRUE(near(at(730, 950), 255, 255, 0)) << "outside an inverted clip's shape shows";
  EXPECT_TRUE(near(at(650, 950), 0, 0, 0)) << "inside an inverted clip's shape does not";
}

TEST_F(SdlStage, AScrollViewNestedDeeperThanTheStencilAllowsDrawsNoWindowOfItsOwn) {
  // Nine scroll views one inside the next, all the window 100..300: the stencil has a bit for
  // eight, so the innermost one's window is not clipped to, and must not be painted either.
  engine::Node* parent = scene();
  for (int depth = 0; depth < 9; ++depth) {
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize(engine::Size(200, 200));
    view->setPosition(depth == 0 ? Vec2(100, 100) : Vec2(0, 0));
    parent->addChild(view);
    parent = view;
  }
  parent->addChild(block(0, 0, 100, 200, 255, 0, 0));  // the left half of the innermost window
  draw();
  EXPECT_TRUE(near(at(150, 200), 255, 0, 0)) << at(150, 200);
  EXPECT_TRUE(near(at(250, 200), 0, 0, 0))
      << "the rest of the window stays clear: " << at(250, 200);
}

TEST_F(SdlStage, TranslucentFanIsBlendedOnceWhereItsTrianglesOverlap) {
  // A fan whose triangles (0, 1, 2) and (0, 2, 3) overlap (around (180, 120)): drawn naively
  // the overlap would be brighter than the rest.
  const std::vector<Vec2> fan = {{100, 100}, {300, 100}, {300, 300}, {200, 100}};
  engine::DrawNode* d = engine::DrawNode::create();
  d->drawPolygon(fan, engine::Color4F(1, 0, 0, 0.5f), 0, engine::Color4F());
  scene()->addChild(d);
  // The same inside a clip, which must still hold.
  engine::DrawNode* window = engine::DrawNode::create();
  window->drawSolidRect(Vec2(400, 0), Vec2(560, 1024), engine::Color4F(1, 1, 1, 1));
  engine::ClippingNode* clip = engine::ClippingNode::create(window);
  engine::DrawNode* inside = engine::DrawNode::create();
  const std::vector<Vec2> moved = {{400, 100}, {600, 100}, {600, 300}, {500, 100}};
  inside->drawPolygon(moved, engine::Color4F(1, 0, 0, 0.5f), 0, engine::Color4F());
  clip->addChild(inside);
  scene()->addChild(clip);
  draw();
  EXPECT_TRUE(near(at(180, 120), 128, 0, 0, 4)) << "overlap " << at(180, 120);
  EXPECT_TRUE(near(at(280, 240), 128, 0, 0, 4)) << "single cover " << at(280, 240);
  EXPECT_TRUE(near(at(480, 120), 128, 0, 0, 4)) << "overlap in a clip " << at(480, 120);
  EXPECT_TRUE(near(at(580, 120), 0, 0, 0)) << "outside the clip " << at(580, 120);
}

TEST_F(SdlStage, TheSearchReelShowsOnlyInsideItsWindow) {
  // The online match's search show: the reel's pictures must not show over the frame's
  // border, the "versus" mark or the "Searching" label below it.
  auto* gc = GameController::getInstance();
  for (int s = 0; s < 4; ++s) gc->setPlayerMode(s, s < 3 ? 1 : 0);
  gc->guestName = "Robin";
  gc->guestModeImgNo = 2;
  srand48(5);
  engine::Scene* match = GamePlay::scene(1, 0);
  director().replaceScene(match);
  auto* game = dynamic_cast<GamePlay*>(match->getChildren().at(0));
  ASSERT_NE(game, nullptr);
  game->playWithGestCall(nullptr);
  // The choice overlay has gone by 1.0 s; at 1.35 s two pictures cross the window's edges.
  director().stepFrame(1.35f);
  engine::ClippingNode* window = findClip(game->getSearchLayer());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->getChildren().size(), 10u);
  auto* stencil = dynamic_cast<engine::DrawNode*>(window->getStencil());
  ASSERT_NE(stencil, nullptr);
  const std::vector<Vec2> outline = stencil->getPolygons().at(0).points;
  const Vec2 origin = window->convertToWorldSpace(Vec2(0, 0));

  draw();
  std::vector<Rgba> withReel(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) withReel[y * kWidth + x] = at(x, y);
  if (const char* shot = std::getenv("LUDO_SEARCH_SHOW_PNG")) {  // a picture to look at
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (window_->readPixels(&rgba, &w, &h)) (void)engine::sdl::writePng(shot, rgba, w, h);
  }
  for (engine::Node* picture : window->getChildren()) picture->setVisible(false);
  draw();

  int shownInside = 0, shownOutside = 0;
  for (int py = 0; py < kHeight; ++py) {
    const double y = py + 0.5 - origin.y;
    const auto row = rowCover(outline, y);
    const auto above = rowCover(outline, y + 1.5), below = rowCover(outline, y - 1.5);
    for (int px = 0; px < kWidth; ++px) {
      const double x = px + 0.5 - origin.x;
      const double d = signedDistance(row, x);
      const double da = signedDistance(above, x), db = signedDistance(below, x);
      const Rgba a = withReel[py * kWidth + px], b = at(px, py);
      if (near(a, b.r, b.g, b.b, 2)) continue;
      if (d < -1.5 && da < 0 && db < 0) ++shownInside;
      if (d > 1.5 && da > 0 && db > 0) ++shownOutside;  // a pixel on the edge may go either way
    }
  }
  EXPECT_EQ(shownOutside, 0) << "reel pixels outside the window";
  EXPECT_GT(shownInside, 20000) << "the reel shows in its window";
  gc->isMultiplayerMode = false;
}
