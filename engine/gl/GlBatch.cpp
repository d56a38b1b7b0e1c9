// GlBatch: see GlBatch.h.
#include "engine/gl/GlBatch.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/gl/LeakCheck.h"

namespace engine {
namespace gl {

namespace {

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
uniform float u_alphaMin;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  vec4 c = texture2D(u_tex, v_uv) * v_color;
  if (c.a <= u_alphaMin) discard;
  gl_FragColor = c;
}
)";

GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {0};
    glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
    engine::log("renderer: shader does not compile: %s", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Keeps one draw call's vertex count a multiple of 3 and below what a phone driver likes.
constexpr size_t kMaxVertices = 6 * 4096;
// Pending vertices of all runs together before they are drawn anyway.
constexpr size_t kMaxPendingVertices = 6 * 16384;
// How many runs back a shape looks for one of its texture; the runs it passes are checked for
// overlap one by one.
constexpr size_t kLookBack = 32;
// Above this many runs in one flush they are drawn in the order they were made.
constexpr size_t kMaxOrderedRuns = 128;
constexpr float kHuge = 3.0e38f;

// The box around a shape's vertices; a vertex that is not a finite number could land anywhere.
template <size_t N>
bool boundsOf(const GlVertex* v, float* x0, float* y0, float* x1, float* y1) {
  *x0 = *x1 = v[0].x;
  *y0 = *y1 = v[0].y;
  for (size_t i = 1; i < N; ++i) {
    *x0 = std::fmin(*x0, v[i].x);
    *x1 = std::fmax(*x1, v[i].x);
    *y0 = std::fmin(*y0, v[i].y);
    *y1 = std::fmax(*y1, v[i].y);
  }
  bool finite = true;
  for (size_t i = 0; i < N; ++i) finite = finite && std::isfinite(v[i].x) && std::isfinite(v[i].y);
  return finite;
}

}  // namespace

GlBatch::~GlBatch() {
  // The context may already be gone when the renderer is torn down at exit; GL ignores
  // deletes without a current context.
  if (program_) glDeleteProgram(program_);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void GlBatch::forget() {
  program_ = 0;
  white_ = 0;
  vbo_ = 0;
  // What this side believes the old context had set.
  blend_ = Blend::kNormal;
  alphaMin_ = -1.0f;
}

bool GlBatch::init() {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    engine::log("renderer: shader program does not link");
    return false;
  }
  uProj_ = glGetUniformLocation(program_, "u_proj");
  uTex_ = glGetUniformLocation(program_, "u_tex");
  uAlphaMin_ = glGetUniformLocation(program_, "u_alphaMin");
  aPos_ = glGetAttribLocation(program_, "a_pos");
  aUv_ = glGetAttribLocation(program_, "a_uv");
  aColor_ = glGetAttribLocation(program_, "a_color");

  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenBuffers(1, &vbo_);

  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  stencilBits_ = bits > 8 ? 8 : bits;
  upload_.reserve(kMaxVertices);
  return true;
}

void GlBatch::begin(float left, float bottom, float width, float height, int pixelW, int pixelH,
                    int pixelX, int pixelY) {
  drawCalls_ = 0;
  clips_.clear();
  markingClip_ = false;
  runCount_ = 0;
  pendingVertices_ = 0;
  // Two pixels in design units; with no pixels, or no design area, nothing is reordered.
  const float perPixelX = pixelW > 0 ? width / static_cast<float>(pixelW) : kHuge;
  const float perPixelY = pixelH > 0 ? height / static_cast<float>(pixelH) : kHuge;
  margin_ = 2.0f * std::fmax(perPixelX, perPixelY);
  if (!(margin_ > 0) || !std::isfinite(margin_)) margin_ = kHuge;
  glViewport(pixelX, pixelY, pixelW, pixelH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the fan of a crossing outline has triangles of both windings
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  glUseProgram(program_);
  const float sx = width > 0 ? 2.0f / width : 0.0f;
  const float sy = height > 0 ? 2.0f / height : 0.0f;
  glUniform4f(uProj_, sx, sy, -1.0f - left * sx, -1.0f - bottom * sy);
  glUniform1i(uTex_, 0);
  alphaMin_ = -1.0f;
  glUniform1f(uAlphaMin_, alphaMin_);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(aPos_);
  glEnableVertexAttribArray(aUv_);
  glEnableVertexAttribArray(aColor_);
  blend_ = Blend::kNormal;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlBatch::end() { flush(); }

bool GlBatch::apart(const Bounds& a, const Bounds& b) const {
  // Not a number anywhere compares false, so such a box touches everything.
  return a.x1 + margin_ < b.x0 || b.x1 + margin_ < a.x0 || a.y1 + margin_ < b.y0 ||
         b.y1 + margin_ < a.y0;
}

GlBatch::Run& GlBatch::runFor(GLuint texture, Blend blend, const Bounds& b, size_t count) {
  if (!texture) texture = white_;
  if (pendingVertices_ + count > kMaxPendingVertices) flush();
  pendingVertices_ += count;
  // Back through the runs drawn after the last one of this texture: the shape may move in front
  // of them only where it touches none of them.
  Run* target = nullptr;
  for (size_t i = runCount_, seen = 0; i-- > 0 && seen < kLookBack; ++seen) {
    Run& run = runs_[i];
    if (run.texture == texture && run.blend == blend) {
      if (run.vertices.size() + count <= kMaxVertices) target = &run;
      break;
    }
    if (!apart(b, run.bounds)) break;
  }
  if (!target) {
    if (runCount_ == runs_.size()) runs_.emplace_back();
    target = &runs_[runCount_++];
    target->texture = texture;
    target->blend = blend;
    target->bounds = b;
    target->vertices.clear();
    return *target;
  }
  Bounds& r = target->bounds;
  r.x0 = std::fmin(r.x0, b.x0);
  r.y0 = std::fmin(r.y0, b.y0);
  r.x1 = std::fmax(r.x1, b.x1);
  r.y1 = std::fmax(r.y1, b.y1);
  return *target;
}

void GlBatch::triangle(GLuint texture, Blend blend, const GlVertex& a, const GlVertex& b,
                       const GlVertex& c) {
  const GlVertex v[3] = {a, b, c};
  Bounds box;
  if (!boundsOf<3>(v, &box.x0, &box.y0, &box.x1, &box.y1))
    box = Bounds{-kHuge, -kHuge, kHuge, kHuge};
  std::vector<GlVertex>& out = runFor(texture, blend, box, 3).vertices;
  out.insert(out.end(), v, v + 3);
}

void GlBatch::quad(GLuint texture, Blend blend, const GlVertex corners[4]) {
  Bounds box;
  if (!boundsOf<4>(corners, &box.x0, &box.y0, &box.x1, &box.y1)) {
    box = Bounds{-kHuge, -kHuge, kHuge, kHuge};
  }
  std::vector<GlVertex>& out = runFor(texture, blend, box, 6).vertices;
  out.push_back(corners[0]);
  out.push_back(corners[1]);
  out.push_back(corners[2]);
  out.push_back(corners[0]);
  out.push_back(corners[2]);
  out.push_back(corners[3]);
}

void GlBatch::orderRuns() {
  const size_t n = runCount_;
  order_.clear();
  for (size_t i = 0; i < n; ++i) order_.push_back(i);
  if (n < 3 || n > kMaxOrderedRuns) return;
  auto sameState = [this](size_t a, size_t b) {
    return runs_[a].texture == runs_[b].texture && runs_[a].blend == runs_[b].blend;
  };
  auto changes = [&](const std::vector<size_t>& order) {
    size_t count = 0;
    for (size_t i = 1; i < order.size(); ++i) count += sameState(order[i - 1], order[i]) ? 0 : 1;
    return count;
  };
  // Two runs that overlap keep their order: any two overlapping shapes in different runs are
  // in the runs in the order they were drawn.
  overlaps_.assign(n * n, 0);
  waiting_.assign(n, 0);
  state_.assign(n, 0);
  left_.assign(n, 0);
  for (size_t j = 0; j < n; ++j) {
    state_[j] = j;
    for (size_t i = 0; i < j; ++i) {
      if (state_[j] == j && sameState(i, j)) state_[j] = i;
      if (!apart(runs_[i].bounds, runs_[j].bounds)) {
        overlaps_[i * n + j] = 1;
        ++waiting_[j];
      }
    }
    ++left_[state_[j]];
  }
  // Each step draws a run that waits for nothing: one of the state just drawn if there is one,
  // else one of the state with the fewest runs left, so that states with many runs gather.
  constexpr size_t kPlaced = static_cast<size_t>(-1);
  greedy_.clear();
  size_t last = kPlaced;
  for (size_t step = 0; step < n; ++step) {
    size_t best = kPlaced;
    for (size_t i = 0; i < n; ++i) {
      if (waiting_[i] != 0) continue;
      if (last != kPlaced && sameState(i, last)) {
        best = i;
        break;
      }
      if (best == kPlaced || left_[state_[i]] < left_[state_[best]]) best = i;
    }
    if (best == kPlaced) return;  // cannot happen: a run only waits for earlier ones
    greedy_.push_back(best);
    waiting_[best] = kPlaced;
    --left_[state_[best]];
    last = best;
    for (size_t j = best + 1; j < n; ++j) {
      if (overlaps_[best * n + j]) --waiting_[j];
    }
  }
  if (changes(greedy_) < changes(order_)) order_.swap(greedy_);
}

void GlBatch::flush() {
  if (runCount_ == 0) return;
  orderRuns();
  upload_.clear();
  for (size_t i : order_) {
    upload_.insert(upload_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
  }
  // The driver builds and keeps its code for each new drawing state here.
  ignoreSystemAllocations(true);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(GlVertex)),
               upload_.data(), GL_STREAM_DRAW);
  glVertexAttribPointer(aPos_, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                        reinterpret_cast<const void*>(offsetof(GlVertex, x)));
  glVertexAttribPointer(aUv_, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                        reinterpret_cast<const void*>(offsetof(GlVertex, u)));
  glVertexAttribPointer(aColor_, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                        reinterpret_cast<const void*>(offsetof(GlVertex, r)));
  // Pictures uploaded since the last flush left their own texture bound.
  GLuint bound = 0;
  bool anyBound = false;
  size_t first = 0;
  for (size_t k = 0; k < order_.size();) {
    const Run& run = runs_[order_[k]];
    // Runs of one state that follow each other are one draw call.
    size_t count = run.vertices.size();
    size_t next = k + 1;
    for (; next < order_.size(); ++next) {
      const Run& more = runs_[order_[next]];
      if (more.texture != run.texture || more.blend != run.blend) break;
      if (count + more.vertices.size() > kMaxVertices) break;
      count += more.vertices.size();
    }
    if (!anyBound || run.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      bound = run.texture;
      anyBound = true;
    }
    if (run.blend != blend_) {
      blend_ = run.blend;
      if (blend_ == Blend::kAdditive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    first += count;
    ++drawCalls_;
    k = next;
  }
  ignoreSystemAllocations(false);
  runCount_ = 0;
  pendingVertices_ = 0;
}

// Stencil layout: level i of nested clips owns bit i. A pixel shows content when every
// enclosing clip's bit is set (or clear, for an inverted clip).
void GlBatch::clipTest(GLuint* ref, GLuint* mask) const {
  *ref = 0;
  *mask = 0;
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (!clips_[i].active) continue;
    *mask |= 1u << i;
    if (!clips_[i].inverted) *ref |= 1u << i;
  }
}

void GlBatch::applyStencil() {
  GLuint ref = 0, mask = 0;
  clipTest(&ref, &mask);
  if (mask == 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlBatch::drawRaw(const std::vector<GlVertex>& triangles) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    triangle(white_, Blend::kNormal, triangles[i], triangles[i + 1], triangles[i + 2]);
  }
  flush();
}

void GlBatch::fillOnce(const std::vector<GlVertex>& triangles) {
  const int top = stencilBits_ - 1;
  // While a clip shape is being marked every triangle only sets the stencil, which is a union
  // already; and with no spare stencil bit the triangles are drawn as they come.
  if (markingClip_ || top < 0 || static_cast<int>(clips_.size()) > top) {
    drawRaw(triangles);
    return;
  }
  flush();
  const GLuint bit = 1u << top;
  GLuint ref = 0, mask = 0;
  clipTest(&ref, &mask);
  glEnable(GL_STENCIL_TEST);
  // First pass: mark the covered pixels (inside the open clips) without drawing.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilMask(bit);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref | bit), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  drawRaw(triangles);
  // Second pass: draw where marked and clear the mark, so a pixel is blended only once.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref | bit), mask | bit);
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  drawRaw(triangles);
  applyStencil();
}

bool GlBatch::pushClip(float alphaThreshold) {
  flush();
  const size_t level = clips_.size();
  Clip clip;
  clip.active = static_cast<int>(level) < stencilBits_;
  if (!clip.active) {
    engine::log("renderer: clipping nested deeper than %d levels is ignored", stencilBits_);
    clips_.push_back(clip);
    return false;
  }
  // The shape marks its bit wherever it is drawn, but only inside the enclosing clips; the
  // REPLACE op sets the same bit however many triangles cover a pixel, so the stencil is
  // exactly the union of the shape's triangles.
  GLuint ref = 0, mask = 0;
  clipTest(&ref, &mask);
  const GLuint bit = 1u << level;
  clips_.push_back(clip);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(bit);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref | bit), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  markingClip_ = true;
  // Below the threshold a stencil picture's pixels do not count; at 1 every drawn pixel does.
  alphaMin_ = alphaThreshold < 1.0f ? alphaThreshold : -1.0f;
  glUniform1f(uAlphaMin_, alphaMin_);
  return true;
}

void GlBatch::clipShapeDone(bool inverted) {
  flush();
  markingClip_ = false;
  clips_.back().inverted = inverted;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  alphaMin_ = -1.0f;
  glUniform1f(uAlphaMin_, alphaMin_);
  applyStencil();
}

void GlBatch::popClip() {
  flush();
  if (clips_.empty()) return;
  const size_t level = clips_.size() - 1;
  if (clips_.back().active) {
    // Clear this level's bit everywhere so a sibling clip starts from nothing.
    glDisable(GL_STENCIL_TEST);
    glStencilMask(1u << level);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  clips_.pop_back();
  applyStencil();
}

}  // namespace gl
}  // namespace engine
