// GlBatch: the one GLES 2 drawing path of the renderer (desktop and browser). Coloured, textured
// triangles in design coordinates are gathered into runs, one per texture and blend mode, and
// drawn from one vertex upload when the stencil state changes or the frame ends. A shape joins
// an earlier run of its texture when it overlaps nothing drawn since, so sprites that share a
// texture cost one draw call together even when other pictures come between them in the tree.
// The runs are then drawn in an order that changes texture as seldom as it can (a change costs
// a software renderer far more than a draw call). Where shapes overlap they keep their order, so
// every pixel ends up as drawn one by one. Also owns the stencil layers of clipping nodes (one
// stencil bit per nesting level).
// Depends on: GLESv2 (a current context). Usage:
//   batch.begin(viewRect, pixelW, pixelH); batch.quad(tex, corners, uvs, colour); batch.end();
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace gl {

struct GlVertex {
  float x, y;  // design coordinates
  float u, v;
  uint8_t r, g, b, a;
};

enum class Blend { kNormal, kAdditive };

class GlBatch {
 public:
  GlBatch() = default;
  GlBatch(const GlBatch&) = delete;
  GlBatch& operator=(const GlBatch&) = delete;
  ~GlBatch();

  // Compiles the shader; false (and a log line) when the context cannot.
  bool init();
  // The context is gone with everything in it: forgets the GL names without deleting them (a
  // new context may reuse the numbers); init() builds them again in the next one.
  void forget();

  // Starts a frame: the design rectangle (left, bottom, width, height) fills the viewport.
  // (pixelX, pixelY) is the viewport's lower left corner in the window (GL's y upwards); the
  // rest of the window is cleared black.
  void begin(float left, float bottom, float width, float height, int pixelW, int pixelH,
             int pixelX = 0, int pixelY = 0);
  // Draws what is pending.
  void end();

  // Adds one triangle (three vertices) with the texture and blend mode.
  void triangle(GLuint texture, Blend blend, const GlVertex& a, const GlVertex& b,
                const GlVertex& c);
  // Adds a quad given as bottom-left, bottom-right, top-right, top-left.
  void quad(GLuint texture, Blend blend, const GlVertex corners[4]);

  // Untextured triangles (three vertices each) whose covered pixels are each blended exactly
  // once, however many of the triangles overlap there: a translucent self-overlapping fan
  // shows as its union, not darker where it folds. Uses the stencil's top bit for the moment.
  void fillOnce(const std::vector<GlVertex>& triangles);

  // A 1 × 1 opaque white texture for untextured shapes.
  GLuint whiteTexture() const { return white_; }

  // Clipping: shapes drawn between pushClip() and clipShapeDone() go only into the stencil
  // (the union of everything drawn, whatever the overlap). Content drawn until popClip() shows
  // only inside it (outside it when inverted), and inside every enclosing clip.
  // false when the nesting is deeper than the stencil has bits; the clip is then ignored.
  bool pushClip(float alphaThreshold);
  void clipShapeDone(bool inverted);
  void popClip();

  int drawCalls() const { return drawCalls_; }

 private:
  // Where a shape may land on screen, in design coordinates.
  struct Bounds {
    float x0, y0, x1, y1;
  };
  // Triangles of one texture and blend mode, drawn with one call.
  struct Run {
    GLuint texture = 0;
    Blend blend = Blend::kNormal;
    Bounds bounds{};
    std::vector<GlVertex> vertices;
  };

  void flush();
  // The run a shape of `count` vertices with these bounds goes into.
  Run& runFor(GLuint texture, Blend blend, const Bounds& bounds, size_t count);
  bool apart(const Bounds& a, const Bounds& b) const;
  // The order to draw the pending runs in (into order_): every run after each earlier run it
  // overlaps, and as few changes of texture or blend mode as that allows.
  void orderRuns();
  void applyStencil();
  void clipTest(GLuint* ref, GLuint* mask) const;
  void drawRaw(const std::vector<GlVertex>& triangles);

  GLuint program_ = 0;
  GLuint white_ = 0;
  GLuint vbo_ = 0;
  GLint uProj_ = -1, uTex_ = -1, uAlphaMin_ = -1;
  GLint aPos_ = -1, aUv_ = -1, aColor_ = -1;
  // The pending runs are runs_[0, runCount_); later ones keep their vertex arrays for reuse.
  std::vector<Run> runs_;
  size_t runCount_ = 0;
  size_t pendingVertices_ = 0;
  std::vector<GlVertex> upload_;
  std::vector<size_t> order_;
  // Scratch of orderRuns(): which runs overlap, how many unplaced runs each still waits for,
  // each run's first run of the same state and how many runs of each state are unplaced.
  std::vector<uint8_t> overlaps_;
  std::vector<size_t> waiting_, state_, left_, greedy_;
  Blend blend_ = Blend::kNormal;  // the blend function GL has set
  // Shapes closer than this (two pixels, in design units) count as overlapping.
  float margin_ = 0;
  float alphaMin_ = -1.0f;
  int drawCalls_ = 0;
  // Stencil: one entry per open clip; bit i belongs to level i.
  struct Clip {
    bool inverted = false;
    bool active = false;  // false for a clip deeper than the stencil allows
  };
  std::vector<Clip> clips_;
  int stencilBits_ = 8;
  bool markingClip_ = false;  // between pushClip and clipShapeDone
};

}  // namespace gl
}  // namespace engine
