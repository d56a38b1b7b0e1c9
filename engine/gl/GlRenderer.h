// GlRenderer: draws the node tree with OpenGL ES 2 through GlBatch. Walks the tree in z-order
// with each node's transform, visibility, opacity and tint; sprites sharing a texture go into one
// draw call; labels are rasterised through the backend's fonts and cached; draw nodes fill their
// polygons as the fan they are; clipping nodes and scroll views clip through the stencil buffer;
// nine-slice sprites and particle systems are drawn from their own data. One copy for the
// desktop and the browser.
// Depends on: engine/core, engine/ui, GlBatch, TextRasterizer, FontFace, GLESv2. Usage:
//   GlRenderer r(std::move(fontLoader)); r.init(); director->setRenderer(&r);  // then each step
//   draws
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/core/Texture2D.h"
#include "engine/gl/GlBatch.h"
#include "engine/gl/TextRasterizer.h"

namespace engine {

class Node;
class Texture2D;
class Sprite;
class Label;
class DrawNode;
class ClippingNode;
class Scale9Sprite;
class ParticleSystem;
class ScrollView;

namespace gl {

class GlRenderer : public Renderer, public TextureObserver {
 public:
  // The transform of a node to the screen, kept as a plain 2 x 3 matrix.
  struct Xform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float x(float px, float py) const { return a * px + c * py + tx; }
    float y(float px, float py) const { return b * px + d * py + ty; }
  };

  // The backend's fonts (SDL2_ttf on the desktop, stb_truetype in the browser).
  explicit GlRenderer(std::unique_ptr<FontLoader> fonts);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL context; false when the shaders do not build.
  [[nodiscard]] bool init();
  // Pixel size of the drawable; set by the view when the window changes size.
  // The window pixels the game draws into: width × height from (x, y), GL's lower left corner.
  void setViewport(int pixelWidth, int pixelHeight, int pixelX = 0, int pixelY = 0);

  // The GL context is gone with everything in it (a browser's lost WebGL context, a driver
  // reset): every GL name is forgotten, not deleted, and nothing is drawn until a new context.
  void contextLost();
  // A new context is current: the GL state is built again, and every picture and text uploads
  // again when next drawn (a picture whose pixels were let go decodes its file again). False
  // when the shaders do not build.
  [[nodiscard]] bool contextRestored();
  bool isContextLost() const { return lost_; }
  // Keeps the pixels of pictures that cannot be decoded again (made in memory) after their
  // upload, so a lost context loses none of them. Where contexts are lost (the page) it is on;
  // a desktop window keeps its context and the pixels are let go.
  void setKeepPixelsWithoutFile(bool keep) { keepPixelsWithoutFile_ = keep; }

  void render(Node* scene) override;
  void resize(int pixelWidth, int pixelHeight) override { setViewport(pixelWidth, pixelHeight); }

  int lastDrawCalls() const { return drawCalls_; }
  int lastQuads() const { return quads_; }
  // Pictures with a copy in GL (labels apart).
  size_t textureCopies() const { return textures_.size(); }
  // Bytes the driver holds for the pictures and label texts, as uploaded (RGBA).
  size_t textureBytes() const;
  // The text rasteriser, shared with the text measurer so both see the same fonts.
  TextRasterizer* textRasterizer() { return &text_; }

 private:
  // The picture's pixels are dropped after the upload, so a texture's GL copy lasts as long as
  // the texture itself: it goes when the texture is destroyed (textureDestroyed).
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    int bytesPerTexel = 4;  // what the driver keeps a pixel in
    uint64_t lastFrame = 0;
    bool lost = false;  // the copy went with a lost context: the pixels may need decoding again
  };

  void visit(Node* node, const Xform& parent, uint8_t parentOpacity);
  void drawSelf(Node* node, const Xform& world, uint8_t opacity);
  void drawSprite(Sprite* sprite, const Xform& world, uint8_t opacity);
  void drawLabel(Label* label, const Xform& world, uint8_t opacity);
  void drawPolygons(DrawNode* node, const Xform& world, uint8_t opacity);
  void drawScale9(Scale9Sprite* node, const Xform& world, uint8_t opacity);
  void drawParticles(ParticleSystem* node, const Xform& world, uint8_t opacity);
  void visitClipping(ClippingNode* node, const Xform& world, uint8_t opacity);
  void visitScrollView(ScrollView* node, const Xform& world, uint8_t opacity);
  void visitChildren(Node* node, const Xform& world, uint8_t opacity);
  void texturedQuad(GLuint texture, int texW, int texH, const Xform& world, float x0, float y0,
                    float x1, float y1, float u0, float v0, float u1, float v1,
                    const uint8_t rgba[4], Blend blend = Blend::kNormal);
  const GpuTexture* upload(Texture2D* texture);
  void textureDestroyed(uint64_t id) override;
  void deleteDestroyedTextures();
  void evict();

  GlBatch batch_;
  std::unique_ptr<FontLoader> fonts_;
  TextRasterizer text_;
  bool ready_ = false;
  bool lost_ = false;
  bool keepPixelsWithoutFile_ = false;
  int pixelW_ = 0, pixelH_ = 0;
  int pixelX_ = 0, pixelY_ = 0;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  int quads_ = 0;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  // GL copies of destroyed textures, deleted at the next frame (with the context current).
  std::vector<GLuint> destroyed_;
  std::map<std::string, GpuTexture> labels_;
  std::vector<GlVertex> fan_;  // the triangles of the polygon being drawn
  std::string labelKey_;       // the key of the label being drawn
};

}  // namespace gl
}  // namespace engine
