// bench_render: one frame of a match-sized scene (board, 16 coins, 4 player panels with names,
// a die, a few labels) drawn by the SDL renderer into a hidden window. "submit" is the frame
// step as the game loop runs it; "finished" also waits for the GL work (on a software
// renderer that work is CPU time too). Prints the GL renderer it ran on.
// Usage: xvfb-run -a -s "-screen 0 900x1300x24" bench_render
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlTextMeasurer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfFont.h"

namespace {

// Makes an opaque w x h picture of one colour, with a black strip two pixels wide along the first
// two columns and first two rows. For w 64, pixel 65 is column 1, row 1 and black; pixel 130 is
// column 2, row 2 and coloured.
engine::Texture2D* picture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const size_t px = i / 4;
    const bool edge = px % w < 2 || px / w < 2;
    rgba[i] = edge ? 0 : r;
    rgba[i + 1] = edge ? 0 : g;
    rgba[i + 2] = edge ? 0 : b;
    rgba[i + 3] = 255;
  }
  return engine::Texture2D::create(w, h, std::move(rgba));
}

// Members are destroyed in reverse order, so the measurer goes before the renderer whose
// rasterizer it was given, and the window, opened first, goes last.
struct Stage {
  engine::sdl::SdlWindow window;
  std::unique_ptr<engine::HeadlessHost> host;
  std::unique_ptr<engine::gl::GlRenderer> renderer;
  std::unique_ptr<engine::gl::GlTextMeasurer> measurer;
  bool ok = false;

  // Each step needs the one before: the renderer needs the window's GL context, and build() reads
  // the visible size, so the design resolution and frame size are set first. An early return
  // leaves ok false, which both benchmarks check before touching host or renderer.
  Stage() {
    engine::sdl::WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.hidden = true;
    // With vsync on, the swap could wait for the display and the timings would show its refresh
    // rate.
    o.vsync = false;
    if (!window.open(o)) return;
    std::fprintf(stderr, "GL renderer: %s\n", window.rendererName().c_str());
    engine::HeadlessHost::Options ho;
    ho.frameSize = engine::Size(540, 960);
    // The labels draw in the game's font, so the text costs what it costs in a match.
    const char* assets = std::getenv("LUDO_ASSET_DIR");
    if (!assets || !*assets) ho.assetDir = LUDO_BENCH_ASSET_DIR;  // an empty one counts as unset
    host = std::make_unique<engine::HeadlessHost>(ho);
    renderer =
        std::make_unique<engine::gl::GlRenderer>(std::make_unique<engine::sdl::TtfFontLoader>());
    if (!renderer->init()) return;
    renderer->setViewport(540, 960);
    measurer = std::make_unique<engine::gl::GlTextMeasurer>(renderer->textRasterizer());
    engine::Director& d = host->director();
    d.setRenderer(renderer.get());
    d.setTextMeasurer(measurer.get());
    d.setDesignResolution(768, 1024, engine::ResolutionPolicy::FIXED_WIDTH);
    d.setFrameSize(540, 960);
    build();
    ok = true;
  }

  void build() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size visible = host->director().getVisibleSize();
    engine::Sprite* bg = engine::Sprite::createWithTexture(picture(64, 64, 30, 60, 120));
    bg->setPosition(visible.width / 2, visible.height / 2);
    // Scales the 64-pixel square to the full visible height, which also covers the width while the
    // view is taller than wide.
    bg->setScale(visible.height / 64);
    scene->addChild(bg);
    engine::Sprite* board = engine::Sprite::createWithTexture(picture(1024, 1024, 240, 235, 220));
    board->setPosition(384, visible.height / 2);
    // 1024 x 0.75 = 768, the design width, so the board spans it when centred on x 384.
    board->setScale(0.75f);
    scene->addChild(board);
    engine::Texture2D* coins[4] = {picture(64, 64, 220, 40, 40), picture(64, 64, 40, 180, 60),
                                   picture(64, 64, 240, 200, 40), picture(64, 64, 40, 90, 220)};
    // Odd seats sit at x 600 and even ones at 168; seats 0 and 1 take one end of the view, 2 and 3
    // the other.
    for (int seat = 0; seat < 4; ++seat) {
      engine::Sprite* panel = engine::Sprite::createWithTexture(picture(256, 96, 90, 50, 30));
      panel->setPosition(seat % 2 ? 600 : 168, seat < 2 ? visible.height - 80 : 80);
      scene->addChild(panel, 1);
      engine::Label* name =
          engine::Label::createWithTTF("Player " + std::to_string(seat + 1), "ARLRDBD.TTF", 30);
      if (name) {
        // Relative to the panel, the name's parent: half of its 256 x 96.
        name->setPosition(128, 48);
        panel->addChild(name);
      }
      for (int c = 0; c < 4; ++c) {
        // A seat's four coins share one texture, so 16 sprites use four. Seat 3's last coin lands
        // at x 150 + 450 + 60 = 660.
        engine::Sprite* coin = engine::Sprite::createWithTexture(coins[seat]);
        coin->setPosition(150 + 150 * seat + 20 * c, visible.height / 2 - 200 + 60 * c);
        coin->setScale(0.7f);
        scene->addChild(coin, 2);
      }
    }
    engine::Sprite* die = engine::Sprite::createWithTexture(picture(128, 128, 255, 255, 255));
    die->setPosition(384, 120);
    scene->addChild(die, 3);
    for (const char* text : {"Your turn", "Roll the die", "1st", "2nd"}) {
      if (engine::Label* l = engine::Label::createWithTTF(text, "ARLRDBD.TTF", 36)) {
        // The height comes from the first letter's code: '1' (49) gives 200 and '2' gives 240,
        // while 'Y' and 'R' both leave 5 and share 400.
        l->setPosition(384, 200 + 40 * static_cast<float>(text[0] % 7));
        scene->addChild(l, 4);
      }
    }
    host->director().runWithScene(scene);
  }
};

// Built on first use and shared by both benchmarks, so repeated calls by the library don't open
// another window or rebuild the scene.
Stage& stage() {
  static Stage s;
  return s;
}

void BM_FrameSubmit(benchmark::State& state) {
  Stage& s = stage();
  if (!s.ok) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  for (auto _ : state) s.host->director().stepFrame(1.0f / 60.0f);
  // Runs after the timed loop, so queued GL work is drained without being counted and doesn't
  // spill into the next measurement.
  glFinish();
  // Both counters describe the last frame drawn, not a sum over the iterations.
  state.counters["draw_calls"] = s.renderer->lastDrawCalls();
  state.counters["quads"] = s.renderer->lastQuads();
}
BENCHMARK(BM_FrameSubmit)->Unit(benchmark::kMicrosecond);

void BM_FrameFinished(benchmark::State& state) {
  Stage& s = stage();
  if (!s.ok) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    s.host->director().stepFrame(1.0f / 60.0f);
    // Inside the timed loop, so each iteration includes the GL work of its own frame.
    glFinish();
  }
}
BENCHMARK(BM_FrameFinished)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
