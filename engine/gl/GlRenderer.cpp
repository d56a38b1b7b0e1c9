// GlRenderer: see GlRenderer.h.
#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/gl/GlTextMeasurer.h"
#include "engine/gl/LeakCheck.h"
#include "engine/gl/TexelPacking.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace gl {

using Xform = GlRenderer::Xform;

namespace {

// Frames a texture may go unused before its GL copy is dropped (it is uploaded again if needed).
constexpr uint64_t kLabelIdleFrames = 120;

// Applies the local transform first, then the parent's, so the order of arguments matters. With a
// parent scaled by 2 and moved by tx 10, a child at tx 5 lands at 2 * 5 + 10 = 20.
Xform concat(const Xform& parent, const AffineTransform& local) {
  Xform out;
  out.a = parent.a * local.a + parent.c * local.b;
  out.b = parent.b * local.a + parent.d * local.b;
  out.c = parent.a * local.c + parent.c * local.d;
  out.d = parent.b * local.c + parent.d * local.d;
  out.tx = parent.a * local.tx + parent.c * local.ty + parent.tx;
  out.ty = parent.b * local.tx + parent.d * local.ty + parent.ty;
  return out;
}

// Multiplies two channels as if 255 were 1, rounding to nearest. The bytes widen to int, so the
// product cannot overflow. 100 and 130 give 13127 / 255 = 51, where plain truncation would give
// 50; 255 leaves the other value unchanged.
uint8_t mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

void tint(Node* node, uint8_t opacity, uint8_t out[4]) {
  const Color3B c = node->getDisplayedColor();
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = opacity;
}

GlVertex vertex(const Xform& w, float x, float y, float u, float v, const uint8_t rgba[4]) {
  return GlVertex{w.x(x, y), w.y(x, y), u, v, rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace

// text_ borrows the loader that fonts_ owns, so fonts_ must stay declared before text_ in the
// class: it is then built first and destroyed last.
GlRenderer::GlRenderer(std::unique_ptr<FontLoader> fonts)
    : fonts_(std::move(fonts)), text_(fonts_.get()) {
  Texture2D::addObserver(this);
}

// Stops observing first, so no texture reports its end to a renderer that is being torn down. The
// GL context must still be current here unless contextLost() has run; after that the remaining ids
// are 0, which glDeleteTextures ignores.
GlRenderer::~GlRenderer() {
  Texture2D::removeObserver(this);
  deleteDestroyedTextures();
  for (auto& entry : textures_) glDeleteTextures(1, &entry.second.id);
  for (auto& entry : labels_) glDeleteTextures(1, &entry.second.id);
}

bool GlRenderer::init() {
  ignoreSystemAllocations(true);
  ready_ = batch_.init();
  ignoreSystemAllocations(false);
  return ready_;
}

// Picture entries stay, with id 0, so that upload() knows which ones once had a copy. Labels can
// simply go, since drawLabel() rasterises them again from their strings.
void GlRenderer::contextLost() {
  ready_ = false;
  lost_ = true;
  for (auto& entry : textures_) {
    // An earlier loss is kept: a picture not drawn between two losses has id 0 at the second one
    // and would otherwise forget that its pixels may need decoding.
    entry.second.lost = entry.second.lost || entry.second.id != 0;
    entry.second.id = 0;
  }
  labels_.clear();
  // Names queued for deletion belong to the old context. Deleting them in the new one could hit a
  // fresh texture that was given the same number.
  destroyed_.clear();
  batch_.forget();
}

bool GlRenderer::contextRestored() {
  if (!lost_) return ready_;
  ignoreSystemAllocations(true);
  ready_ = batch_.init();
  ignoreSystemAllocations(false);
  // A failed rebuild leaves lost_ set, so a later call tries again instead of stopping at the
  // early return.
  lost_ = !ready_;
  return ready_;
}

void GlRenderer::setViewport(int pixelWidth, int pixelHeight, int pixelX, int pixelY) {
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
  pixelX_ = pixelX;
  pixelY_ = pixelY;
}

// The frame number advances before anything is drawn, because labels are stamped with it and
// evict() compares against it. A null scene still runs the batch's begin and end.
void GlRenderer::render(Node* scene) {
  if (!ready_) return;
  ++frame_;
  quads_ = 0;
  deleteDestroyedTextures();
  Director* director = Director::getInstance();
  const Vec2 origin = director->getVisibleOrigin();
  const Size visible = director->getVisibleSize();
  batch_.begin(origin.x, origin.y, visible.width, visible.height, pixelW_, pixelH_, pixelX_,
               pixelY_);
  if (scene) visit(scene, Xform(), 255);
  batch_.end();
  drawCalls_ = batch_.drawCalls();
  // Runs after the batch has ended, so no label texture is deleted while quads that use it are
  // still being collected.
  evict();
}

void GlRenderer::visit(Node* node, const Xform& parent, uint8_t parentOpacity) {
  // Returning here hides the whole subtree, not just this node.
  if (!node->isVisible()) return;
  (void)parentOpacity;
  const Xform world = concat(parent, node->getNodeToParentTransform());
  // The node's displayed opacity is used as it stands; the parent's is not multiplied in here.
  const uint8_t opacity = node->getDisplayedOpacity();
  if (auto* clip = dynamic_cast<ClippingNode*>(node)) {
    visitClipping(clip, world, opacity);
    return;
  }
  if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
    visitScrollView(scroll, world, opacity);
    return;
  }
  // Children below z 0 go under the node's own picture, the rest above it.
  const auto& children = node->getChildren();
  size_t i = 0;
  // Relies on the children being sorted by local z, as it stops at the first one that is not
  // negative. With z of -2, -1, 0 and 3, two children are drawn, then the node itself, then the
  // loop below goes on from the same index.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    visit(children[i], world, opacity);
  }
  drawSelf(node, world, opacity);
  for (; i < children.size(); ++i) visit(children[i], world, opacity);
}

void GlRenderer::visitChildren(Node* node, const Xform& world, uint8_t opacity) {
  for (Node* child : node->getChildren()) visit(child, world, opacity);
}

// The first matching type wins, so a class that derives from two of these, or from one listed
// earlier, is drawn as the earlier one. A plain node matches nothing and draws nothing.
void GlRenderer::drawSelf(Node* node, const Xform& world, uint8_t opacity) {
  if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    drawSprite(sprite, world, opacity);
  } else if (auto* label = dynamic_cast<Label*>(node)) {
    drawLabel(label, world, opacity);
  } else if (auto* draw = dynamic_cast<DrawNode*>(node)) {
    drawPolygons(draw, world, opacity);
  } else if (auto* nine = dynamic_cast<Scale9Sprite*>(node)) {
    drawScale9(nine, world, opacity);
  } else if (auto* particles = dynamic_cast<ParticleSystem*>(node)) {
    drawParticles(particles, world, opacity);
  }
}

// The order is fixed: push the clip, draw the shape that marks it, call clipShapeDone(), draw the
// content, pop. The early return comes before the push, so it owes no pop.
void GlRenderer::visitClipping(ClippingNode* clip, const Xform& world, uint8_t opacity) {
  Node* stencil = clip->getStencil();
  if (!stencil) return;  // nothing marks the stencil, so nothing may show
  const bool active = batch_.pushClip(clip->getAlphaThreshold());
  if (active) {
    // The stencil is drawn as a hidden child of the clipping node, whatever its visibility.
    const Xform stencilWorld = concat(world, stencil->getNodeToParentTransform());
    drawSelf(stencil, stencilWorld, 255);
    // These go through visit(), so hidden descendants of the stencil add nothing to its shape,
    // even though the stencil's own visibility is not looked at.
    visitChildren(stencil, stencilWorld, 255);
    batch_.clipShapeDone(clip->isInverted());
  }
  visitChildren(clip, world, opacity);
  // Popped even when pushClip() returned false, in which case the children were drawn without this
  // clip's own shape.
  batch_.popClip();
}

void GlRenderer::visitScrollView(ScrollView* view, const Xform& world, uint8_t opacity) {
  const Size size = view->getContentSize();
  const uint8_t white[4] = {255, 255, 255, 255};
  // A clip nested deeper than the stencil allows is ignored: its window is then not drawn at
  // all, since only marking the stencil hides that white quad.
  if (batch_.pushClip(1.0f)) {
    // The window is a quad in the view's own space, so a rotated or scaled view clips to its
    // transformed outline rather than to an upright rectangle.
    texturedQuad(batch_.whiteTexture(), 1, 1, world, 0, 0, size.width, size.height, 0, 0, 1, 1,
                 white);
    batch_.clipShapeDone(false);
  }
  visitChildren(view, world, opacity);
  batch_.popClip();
}

namespace {
// Uploads RGBA pixels into the bound texture in the smallest format that samples the same, and
// returns the bytes a pixel it takes.
int uploadPacked(const uint8_t* rgba, int w, int h) {
  const size_t count = static_cast<size_t>(w) * h;
  const TexelFormat format = packedFormat(rgba, count);
  // Rows are tightly packed. Under GL's default alignment of 4, a luminance row 3 pixels wide
  // would be read as 4 bytes and each following row would start in the wrong place.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (format == TexelFormat::kRgba) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    // GL samples luminance as (L, L, L, 1) and luminance with alpha as (L, L, L, A), so the shader
    // sees the same values as from RGBA.
    const GLenum gl = format == TexelFormat::kLuminance ? GL_LUMINANCE : GL_LUMINANCE_ALPHA;
    const std::vector<uint8_t> texels = pack(rgba, count, format);
    glTexImage2D(GL_TEXTURE_2D, 0, gl, w, h, 0, gl, GL_UNSIGNED_BYTE, texels.data());
  }
  return bytesPerTexel(format);
}
}  // namespace

// Returns the up-to-date GL copy of a picture, making or refreshing it if needed, or null when
// there is nothing to draw. The pointer is into textures_ and holds until that entry is erased.
const GlRenderer::GpuTexture* GlRenderer::upload(Texture2D* texture) {
  if (!texture) return nullptr;
  GpuTexture& gpu = textures_[texture->getId()];
  // Both tests are needed: the id is 0 before the first upload and after a lost context, while a
  // changed version means that the copy is stale.
  if (gpu.id && gpu.version == texture->getVersion()) return &gpu;
  // A picture from a data file is decoded here, the first time it is drawn.
  texture->ensurePixels();
  const int w = texture->getWidth(), h = texture->getHeight();
  const auto& pixels = texture->getPixels();
  if (gpu.lost && !texture->hasPixels()) {
    // Its copy went with a lost context and its pixels were let go: decode its file again.
    gpu.lost = false;
    if (!texture->reloadPixels()) {
      log("renderer: \"%s\" cannot be decoded again after the GL context was lost",
          texture->getSourceFile().c_str());
    }
  }
  gpu.lost = false;
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * h * 4) {
    // A texture without pixels (a headless size-only decode) draws nothing.
    return nullptr;
  }
  // A changed picture keeps its GL name; glTexImage2D replaces the storage, so its size may change
  // too.
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  gpu.bytesPerTexel = uploadPacked(pixels.data(), w, h);
  const GLint filter = texture->isSmooth() ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter expects mipmaps, and none are uploaded here, so without this the
  // texture would be incomplete and sample as black. In ES 2, sizes that are not powers of two
  // also need the edge clamp below.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.version = texture->getVersion();
  gpu.width = w;
  gpu.height = h;
  // The driver has its copy now; one is enough, unless the copy may be lost with the context
  // and the picture has no file to decode again.
  if (!keepPixelsWithoutFile_ || !texture->getSourceFile().empty()) texture->releasePixels();
  return &gpu;
}

void GlRenderer::texturedQuad(GLuint texture, int texW, int texH, const Xform& w, float x0,
                              float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                              const uint8_t rgba[4], Blend blend) {
  (void)texW;
  (void)texH;
  // Fully transparent quads never reach the batch and are not counted in quads_.
  if (rgba[3] == 0) return;
  // Corners run from the lower left: (x0, y0), (x1, y0), (x1, y1), (x0, y1). Node y grows upwards
  // and texture rows run downwards, so the lower edge y0 takes v1.
  const GlVertex corners[4] = {vertex(w, x0, y0, u0, v1, rgba), vertex(w, x1, y0, u1, v1, rgba),
                               vertex(w, x1, y1, u1, v0, rgba), vertex(w, x0, y1, u0, v0, rgba)};
  batch_.quad(texture, blend, corners);
  ++quads_;
}

void GlRenderer::drawSprite(Sprite* sprite, const Xform& world, uint8_t opacity) {
  const GpuTexture* gpu = upload(sprite->getTexture());
  if (!gpu) return;
  const Rect r = sprite->getTextureRect();
  const Size size = sprite->getContentSize();
  // Texture rows run top to bottom: v0 is the rect's top edge.
  float u0 = r.origin.x / gpu->width, u1 = (r.origin.x + r.size.width) / gpu->width;
  float v0 = r.origin.y / gpu->height, v1 = (r.origin.y + r.size.height) / gpu->height;
  if (sprite->isFlippedX()) std::swap(u0, u1);
  if (sprite->isFlippedY()) std::swap(v0, v1);
  uint8_t rgba[4];
  tint(sprite, opacity, rgba);
  texturedQuad(gpu->id, gpu->width, gpu->height, world, 0, 0, size.width, size.height, u0, v0, u1,
               v1, rgba, sprite->isAdditiveBlend() ? Blend::kAdditive : Blend::kNormal);
}

// Looks the text up in labels_ by everything that shapes its picture and rasterises it on a miss.
// Colour and opacity are left out of the key and applied to the vertices, so fading or recolouring
// a label reuses the picture.
void GlRenderer::drawLabel(Label* label, const Xform& world, uint8_t opacity) {
  const std::string& text = label->getString();
  if (text.empty()) return;
  const Size dims = label->getDimensions();
  const int size = static_cast<int>(std::lround(label->getFontSize()));
  const int boxWidth = static_cast<int>(std::lround(dims.width));
  const int boxHeight = static_cast<int>(std::lround(dims.height));
  const int hAlign = static_cast<int>(label->getHorizontalAlignment());
  const int vAlign = static_cast<int>(label->getVerticalAlignment());
  const bool wrap = label->isWrapEnabled();
  // The key is built in one reused string: every label asks for it every frame.
  std::string fontPath = resolveFontPath(label->getFontFile());
  char layout[96];
  // The separators keep neighbouring fields from running together. Both alignments share one
  // number, unique while vAlign stays within 0 to 2: hAlign 1 and vAlign 2 give 5. Anything new
  // that changes the picture must be added here, or labels would share a wrong one.
  std::snprintf(layout, sizeof layout, "\x1f%d\x1f%dx%d\x1f%d%c\x1f", size, boxWidth, boxHeight,
                hAlign * 3 + vAlign, wrap ? 'w' : 'n');
  labelKey_.assign(fontPath).append(layout).append(text);
  auto found = labels_.find(labelKey_);
  if (found == labels_.end()) {
    TextRequest request;
    // Moving the path out is fine only because the key has already been built from it.
    request.fontPath = std::move(fontPath);
    request.size = size;
    request.text = text;
    request.boxWidth = boxWidth;
    request.boxHeight = boxHeight;
    request.hAlign = hAlign;
    request.vAlign = vAlign;
    request.wrap = wrap;
    GpuTexture gpu;
    TextImage image;
    if (text_.render(request, &image)) {
      glGenTextures(1, &gpu.id);
      glBindTexture(GL_TEXTURE_2D, gpu.id);
      gpu.bytesPerTexel = uploadPacked(image.rgba.data(), image.width, image.height);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      gpu.width = image.width;
      gpu.height = image.height;
    }
    found = labels_.emplace(labelKey_, gpu).first;  // a text that cannot render is remembered too
  }
  GpuTexture& gpu = found->second;
  // Stamped before the id test, so a text that failed to render also stays remembered while it is
  // in use and is not rasterised again every frame.
  gpu.lastFrame = frame_;
  if (!gpu.id) return;
  // The picture sits on the label's anchor: where the label's own box is an estimate, the text
  // still lines up with the point the game placed it at.
  const Size box = label->getContentSize();
  const Vec2 anchor = label->getAnchorPoint();
  // With a box 100 wide, a picture 120 wide and anchor 0.5, x0 is 50 - 60 = -10, so the picture
  // spans -10 to 110 around the same centre.
  const float x0 = anchor.x * box.width - anchor.x * gpu.width;
  const float y0 = anchor.y * box.height - anchor.y * gpu.height;
  const Color4B tc = label->getTextColor();
  const Color3B dc = label->getDisplayedColor();
  const uint8_t rgba[4] = {mul8(tc.r, dc.r), mul8(tc.g, dc.g), mul8(tc.b, dc.b),
                           mul8(tc.a, opacity)};
  texturedQuad(gpu.id, gpu.width, gpu.height, world, x0, y0, x0 + gpu.width, y0 + gpu.height, 0, 0,
               1, 1, rgba);
}

// Shapes sample the middle of the white texture, so the vertex colour alone decides what shows.
// They go straight to the batch and are not counted in quads_.
void GlRenderer::drawPolygons(DrawNode* node, const Xform& world, uint8_t opacity) {
  const GLuint white = batch_.whiteTexture();
  for (const DrawNode::Polygon& polygon : node->getPolygons()) {
    const Color4B fill = polygon.fill.toColor4B();
    const uint8_t f[4] = {fill.r, fill.g, fill.b, mul8(fill.a, opacity)};
    const auto& pts = polygon.points;
    if (f[3] > 0 && pts.size() >= 3) {
      // The fan exactly as it stands: (0, i, i + 1). Culling is off, so either winding fills.
      std::vector<GlVertex>& fan = fan_;  // kept between frames: no allocation per shape
      fan.clear();
      const GlVertex first = vertex(world, pts[0].x, pts[0].y, 0.5f, 0.5f, f);
      // Five points give three triangles: (0, 1, 2), (0, 2, 3) and (0, 3, 4).
      for (size_t i = 1; i + 1 < pts.size(); ++i) {
        fan.push_back(first);
        fan.push_back(vertex(world, pts[i].x, pts[i].y, 0.5f, 0.5f, f));
        fan.push_back(vertex(world, pts[i + 1].x, pts[i + 1].y, 0.5f, 0.5f, f));
      }
      if (f[3] == 255) {
        // Opaque: overlapping triangles paint the same colour, so the union is exact as drawn.
        for (size_t i = 0; i + 2 < fan.size(); i += 3) {
          batch_.triangle(white, Blend::kNormal, fan[i], fan[i + 1], fan[i + 2]);
        }
      } else {
        // Sent one by one, translucent triangles that overlap would blend twice where they cross,
        // so the whole fan is handed over together.
        batch_.fillOnce(fan);
      }
    }
    const Color4B border = polygon.border.toColor4B();
    const uint8_t b[4] = {border.r, border.g, border.b, mul8(border.a, opacity)};
    if (polygon.borderWidth > 0 && b[3] > 0 && pts.size() >= 2) {
      const float half = polygon.borderWidth / 2;
      for (size_t i = 0; i < pts.size(); ++i) {
        // The modulo joins the last point back to the first: three points give the edges 0-1, 1-2
        // and 2-0.
        const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Repeated points make an edge of length zero, which has no direction and would divide by
        // zero below.
        if (len <= 0) continue;
        // The edge's normal, scaled to half the border width. For width 4 and an edge from (0, 0)
        // to (10, 0) it is (0, 2), so the band covers y from -2 to 2.
        const float nx = -dy / len * half, ny = dx / len * half;
        const GlVertex c[4] = {vertex(world, p.x - nx, p.y - ny, 0.5f, 0.5f, b),
                               vertex(world, q.x - nx, q.y - ny, 0.5f, 0.5f, b),
                               vertex(world, q.x + nx, q.y + ny, 0.5f, 0.5f, b),
                               vertex(world, p.x + nx, p.y + ny, 0.5f, 0.5f, b)};
        batch_.quad(white, Blend::kNormal, c);
      }
    }
  }
}

void GlRenderer::drawScale9(Scale9Sprite* node, const Xform& world, uint8_t opacity) {
  const GpuTexture* gpu = upload(node->getTexture());
  if (!gpu) return;
  uint8_t rgba[4];
  tint(node, opacity, rgba);
  Scale9Sprite::Slice slices[9];
  node->slices(slices);
  for (const auto& s : slices) {
    // A slice squeezed to nothing has no area to draw; a negative size would turn the quad inside
    // out.
    if (s.dest.size.width <= 0 || s.dest.size.height <= 0) continue;
    texturedQuad(gpu->id, gpu->width, gpu->height, world, s.dest.origin.x, s.dest.origin.y,
                 s.dest.origin.x + s.dest.size.width, s.dest.origin.y + s.dest.size.height,
                 s.source.origin.x / gpu->width, s.source.origin.y / gpu->height,
                 (s.source.origin.x + s.source.size.width) / gpu->width,
                 (s.source.origin.y + s.source.size.height) / gpu->height, rgba);
  }
}

void GlRenderer::drawParticles(ParticleSystem* node, const Xform& world, uint8_t opacity) {
  const GpuTexture* gpu = upload(node->getTexture());
  // Without a usable texture the particles are still drawn, as plain squares in their own colour.
  const GLuint texture = gpu ? gpu->id : batch_.whiteTexture();
  const Blend blend = node->isBlendAdditive() ? Blend::kAdditive : Blend::kNormal;
  const Color3B dc = node->getDisplayedColor();
  for (const auto& p : node->getParticles()) {
    const Color4B c = p.color.toColor4B();
    const uint8_t rgba[4] = {mul8(c.r, dc.r), mul8(c.g, dc.g), mul8(c.b, dc.b), mul8(c.a, opacity)};
    // The position is the particle's centre: size 10 at (50, 20) covers x 45 to 55 and y 15 to 25,
    // in the node's own space.
    const float h = p.size / 2;
    texturedQuad(texture, 1, 1, world, p.position.x - h, p.position.y - h, p.position.x + h,
                 p.position.y + h, 0, 0, 1, 1, rgba, blend);
  }
}

size_t GlRenderer::textureBytes() const {
  size_t bytes = 0;
  auto add = [&bytes](const GpuTexture& t) {
    // Widened to size_t before multiplying, so large pictures do not overflow int. A 64 x 32
    // picture counts 2048 bytes as luminance and 8192 as RGBA. Texts that failed to render have
    // size 0 and add nothing.
    bytes += size_t(t.width) * t.height * t.bytesPerTexel;
  };
  for (const auto& entry : textures_) add(entry.second);
  for (const auto& entry : labels_) add(entry.second);
  return bytes;
}

// Makes no GL call itself: the name is only queued, and the entry goes at once. A texture that was
// never drawn has no entry, and one without a GL copy queues nothing.
void GlRenderer::textureDestroyed(uint64_t id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (it->second.id) destroyed_.push_back(it->second.id);
  textures_.erase(it);
}

void GlRenderer::deleteDestroyedTextures() {
  if (destroyed_.empty()) return;
  glDeleteTextures(static_cast<GLsizei>(destroyed_.size()), destroyed_.data());
  destroyed_.clear();
}

// Looks only at every 60th frame, so a label goes 121 to 180 frames after its last use. One last
// drawn at frame 10 survives the checks at 60 and 120 and goes at 180. Pictures are not evicted,
// as their pixels may already have been released.
void GlRenderer::evict() {
  if (frame_ % 60 != 0) return;
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.lastFrame > kLabelIdleFrames) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gl
}  // namespace engine
