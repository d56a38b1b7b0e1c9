// WebHost: see WebHost.h.
#include "host/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/AppEntry.h"
#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlTextMeasurer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/web/LiveRegion.h"
#include "engine/web/LocalStorageUserStore.h"
#include "engine/web/StbFont.h"
#include "engine/web/StbImageDecoder.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebCanvas.h"
#include "engine/web/WebGLView.h"
#include "engine/web/WebInput.h"
#include "engine/web/WebMessageBox.h"
#include "engine/web/WebTextField.h"
#include "host/common/Announcements.h"
#include "host/common/FrameStep.h"
#include "host/web/CanvasFit.h"
#include "host/web/RestOfData.h"
#include "host/web/WebOnlinePlay.h"
#include "host/web/WebTestProbe.h"

namespace ludo_host {

namespace {

// Runs the game in a browser page around one heap-allocated WebGame, reached through a file-level
// pointer by the frame callback and the lambdas. startWebGame fills it step by step, launches the
// application, and then either registers onAnimationFrame with the browser or lets playAndHold run
// the requested time at once. Both paths advance the game through the same FrameStep and call
// noteMilestones after stepping, and figures reach the page through publishStats.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetDir = "/assets";  // where the page's data package is mounted

// Everything the running page needs, alive for as long as the page is open.
struct WebGame {
  engine::web::LocalStorageUserStore store;
  std::unique_ptr<engine::HeadlessHost> host;
  engine::web::WebCanvas canvas;
  std::unique_ptr<engine::gl::GlRenderer> renderer;
  std::unique_ptr<engine::gl::GlTextMeasurer> measurer;
  engine::web::StbImageDecoder decoder;
  engine::web::WebMessageBox messageBox;
  std::unique_ptr<engine::web::WebAudio> audio;
  std::unique_ptr<engine::web::WebInput> input;
  std::unique_ptr<engine::web::WebTextField> textField;
  std::unique_ptr<FrameStep> step;
  // Online rooms at the page's own address (made before the game, gone after it). Going
  // straight into a room (?join, ?create, a stored seat) waits, once the menu is up, for the
  // second data package: the friends' screen draws from it.
  std::unique_ptr<WebOnlinePlay> online;
  std::function<void()> roomShortcut;
  bool roomShortcutDue = false;
  // Keyboard play, and what a screen reader hears through the live region.
  std::unique_ptr<engine::KeyboardFocus> focus;
  std::unique_ptr<engine::web::LiveRegion> live;
  std::unique_ptr<Announcements> announcements;
  // Screens past the main menu wait for the page's second data package.
  RestOfData rest;
  engine::Application* app = nullptr;
  WebOptions options;
  double shape = 0;  // the canvas's height / width, chosen at launch
  CanvasFit fit;
  bool firstFrameShown = false;
  bool menuShown = false;
  int screen = -1;
  double stepMsTotal = 0;
  long stepCount = 0;
  // The same over the frames of a match only, with the time between animation frames.
  double matchStepMsTotal = 0;
  double matchStepMsMax = 0;
  double matchIntervalMsTotal = 0;
  long matchFrames = 0;
};

// Set by startWebGame and not freed, because browser callbacks go on using it after that function
// has returned.
WebGame* game = nullptr;

// The page's origin ("http://127.0.0.1:8000"); empty where it has none.
std::string pageOrigin() {
  // clang-format off
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var o = (typeof location !== "undefined" && location.origin) ? location.origin : "";
    var n = lengthBytesUTF8(o) + 1;
    var p = _malloc(n);
    stringToUTF8(o, p, n);
    return p;
  }));
  // clang-format on
  const std::string origin = text ? text : "";
  std::free(text);
  return origin;
}

// Figures for the page and its tests: Module.ludoStats.
void publishStats(const char* key, double value) {
  // The key crosses into JavaScript as a heap address, so UTF8ToString has to read it; the value
  // arrives as a plain number.
  EM_ASM(
      {
        Module.ludoStats = Module.ludoStats || {};
        Module.ludoStats[UTF8ToString($0)] = $1;
      },
      key, value);
}

// Called after a step, so it sees the state that step left. The two flags make the first-frame and
// menu times one-time figures, while the screen number is published again at each change.
void noteMilestones() {
  if (!game->firstFrameShown) {
    game->firstFrameShown = true;
    publishStats("firstFrameMs", emscripten_get_now());
    engine::log("web: first frame at %.0f ms", emscripten_get_now());
  }
  GameController* controller = GameController::getInstance();
  // The screen the game shows (its GameController number), for the page's tests.
  if (controller && controller->getCurGameScreen() != game->screen) {
    game->screen = controller->getCurGameScreen();
    publishStats("screen", game->screen);
  }
  // The menu takes input from the frame it is first shown in (or, with ?match, the frame the
  // shortcut leaves it in).
  if (!game->menuShown && controller &&
      (game->step->shortcutDone() ||
       controller->getCurGameScreen() == GameController::kMainScreen)) {
    game->menuShown = true;
    publishStats("menuMs", emscripten_get_now());
    engine::log("web: main menu taking input at %.0f ms", emscripten_get_now());
  }
}

// Goes straight into the room the page's address or a stored seat names, once the menu is up
// and the files the friends' screen draws are in; with no second package the menu stays.
void takeRoomShortcut() {
  if (!game->roomShortcutDue || !game->roomShortcut) return;
  const RestState rest = restState();
  if (rest == RestState::kLoading) return;
  std::function<void()> fn = std::move(game->roomShortcut);
  game->roomShortcut = nullptr;
  if (rest == RestState::kReady) {
    fn();
  } else {
    engine::log("online: the room waits for data files the page could not load (%s)",
                restFailure().c_str());
  }
}

EM_BOOL onAnimationFrame(double nowMs, void*) {
  engine::Director* director = engine::Director::getInstance();
  if (!director || director->isEnded()) return EM_FALSE;
  const double dt = game->step->elapsed(nowMs / 1000.0);
  if (game->input->isInBackground()) return EM_TRUE;
  const double start = emscripten_get_now();
  game->step->run(dt);
  game->rest.poll();
  takeRoomShortcut();
  game->textField->follow();
  game->live->flush();
  const double spent = emscripten_get_now() - start;
  game->stepMsTotal += spent;
  ++game->stepCount;
  if (game->screen == GameController::kGameScreen) {
    game->matchStepMsTotal += spent;
    game->matchStepMsMax = std::max(game->matchStepMsMax, spent);
    game->matchIntervalMsTotal += dt * 1000.0;
    ++game->matchFrames;
  }
  // Settings held while the local storage was full go in once it has room (tried each second).
  if (game->stepCount % 60 == 0 && game->store.heldCount() > 0) game->store.retryHeld();
  if (game->stepCount % 30 == 0) {
    publishStats("frames", static_cast<double>(game->stepCount));
    publishStats("stepMsMean", game->stepMsTotal / static_cast<double>(game->stepCount));
    if (game->matchFrames > 0) {
      const double n = static_cast<double>(game->matchFrames);
      publishStats("matchFrames", n);
      publishStats("matchStepMsMean", game->matchStepMsTotal / n);
      publishStats("matchStepMsMax", game->matchStepMsMax);
      publishStats("matchIntervalMsMean", game->matchIntervalMsTotal / n);
    }
  }
  noteMilestones();
  return EM_TRUE;
}

// Draws the running scene as it stands, with no game time passing (a restored context shows
// the frame it lost, held frames included).
void drawNow() {
  engine::Director& director = game->host->director();
  if (!director.getRunningScene()) return;
  game->renderer->beginFrame();
  game->renderer->render(director.getRunningScene());
  game->renderer->endFrame();
}

void contextLost() {
  game->renderer->contextLost();
  static int losses = 0;
  publishStats("contextLost", ++losses);
}

void contextRestored() {
  if (!game->renderer->contextRestored()) {
    engine::log("web: the renderer does not start again on the restored context");
    return;
  }
  int w = 0, h = 0;
  game->canvas.drawableSize(&w, &h);
  game->renderer->setViewport(w, h);
  drawNow();
  static int restores = 0;
  publishStats("contextRestored", ++restores);
}

// The canvas for the window as it is now (see CanvasFit).
CanvasFit fitToWindow(const WebOptions& options) {
  const double width = EM_ASM_DOUBLE({ return window.innerWidth; });
  const double height = EM_ASM_DOUBLE({ return window.innerHeight; });
  const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
  // The shape the screens are laid out for is the window's at launch.
  if (game->shape <= 0) game->shape = launchShape(width, height);
  return options.sizeGiven ? fitCanvas(width, height, ratio, 0, options.width, options.height)
                           : fitCanvas(width, height, ratio, game->shape);
}

// A resize or a rotation: the canvas keeps its shape, so every screen stays whole, and is scaled
// to the window; when its drawing buffer changes the view takes the new frame size (the same
// design size, more or fewer pixels) and the frame is drawn again at once (resizing the buffer
// clears it).
EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
  const CanvasFit fit = fitToWindow(game->options);
  emscripten_set_element_css_size(kCanvas, fit.cssWidth, fit.cssHeight);
  if (fit.pixelWidth != game->fit.pixelWidth || fit.pixelHeight != game->fit.pixelHeight) {
    emscripten_set_canvas_element_size(kCanvas, fit.pixelWidth, fit.pixelHeight);
    game->host->director().setFrameSize(static_cast<float>(fit.pixelWidth),
                                        static_cast<float>(fit.pixelHeight));
    engine::log("web: canvas %dx%d pixels at %.0fx%.0f CSS", fit.pixelWidth, fit.pixelHeight,
                fit.cssWidth, fit.cssHeight);
    if (!game->canvas.isContextLost()) drawNow();
  }
  game->fit = fit;
  return EM_FALSE;
}

// The ?after run: fixed frames with nothing drawn, then one drawn frame that stays.
void playAndHold(double seconds) {
  engine::Director& director = game->host->director();
  // 2 seconds give 120 frames, 119 undrawn and one drawn. 0 seconds round to 0 frames, and the
  // lower bound of 1 still gives a picture to hold.
  const long frames = std::max(1L, std::lround(seconds / kFrame));
  // Without a renderer the skipped frames cost no drawing; it must be set again before the final
  // step, or nothing would appear.
  director.setRenderer(nullptr);
  for (long i = 0; i + 1 < frames && !director.isEnded(); ++i) game->step->run(kFrame);
  director.setRenderer(game->renderer.get());
  game->step->run(kFrame);
  noteMilestones();
  engine::log("web: holding the frame after %.3f s of game time", director.getTotalTime());
  publishStats("heldAfter", director.getTotalTime());
}

WebOptions heldRunOptions;

// A held frame is played at once, past the main menu: it waits for every data file.
void startHeldRunWhenEverythingIsIn(void*) {
  switch (restState()) {
    case RestState::kLoading:
      emscripten_async_call(startHeldRunWhenEverythingIsIn, nullptr, 50);
      return;
    case RestState::kFailed:
      engine::log("web: the rest of the data files cannot be used: %s", restFailure().c_str());
      EM_ASM({ Module.ludoFailed = true; });
      return;
    case RestState::kReady:
      if (startWebGame(heldRunOptions) != 0) EM_ASM({ Module.ludoFailed = true; });
      return;
  }
}

}  // namespace

int startWebGame(const WebOptions& options) {
  if (options.after >= 0 && restState() != RestState::kReady) {
    heldRunOptions = options;
    startHeldRunWhenEverythingIsIn(nullptr);
    return 0;
  }
  game = new WebGame();
  game->options = options;
  game->fit = fitToWindow(options);
  const int width = game->fit.pixelWidth, height = game->fit.pixelHeight;
  engine::HeadlessHost::Options hostOptions;
  hostOptions.assetDir = kAssetDir;
  hostOptions.frameSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
  hostOptions.store = &game->store;
  game->host = std::make_unique<engine::HeadlessHost>(hostOptions);
  engine::Director& director = game->host->director();
  director.getFileUtils()->setWritablePath("/tmp");

  // Before anything draws a random number: the controller seeds the generator when it is built.
  if (options.seedGiven) GameController::setStartSeed(static_cast<long>(options.seed));
  ludo_android_app_init(nullptr);
  game->app = engine::Application::getInstance();
  if (!game->app) {
    engine::log("web: the game did not create its application object");
    return 1;
  }
  game->app->initGLContextAttrs();
  if (!game->canvas.open(kCanvas, width, height)) return 1;
  emscripten_set_element_css_size(kCanvas, game->fit.cssWidth, game->fit.cssHeight);
  engine::log("web: %dx%d canvas at %.0fx%.0f CSS, %s", width, height, game->fit.cssWidth,
              game->fit.cssHeight, game->canvas.rendererName().c_str());

  game->renderer =
      std::make_unique<engine::gl::GlRenderer>(std::make_unique<engine::web::StbFontLoader>());
  if (!game->renderer->init()) {
    engine::log("web: the renderer does not start on this WebGL context");
    return 1;
  }
  int w = 0, h = 0;
  game->canvas.drawableSize(&w, &h);
  game->renderer->setViewport(w, h);
  // Phones take contexts away: pictures made in memory keep their pixels to upload them again.
  game->renderer->setKeepPixelsWithoutFile(true);
  game->canvas.onContextLost(contextLost, contextRestored);
  game->measurer = std::make_unique<engine::gl::GlTextMeasurer>(game->renderer->textRasterizer());
  director.setRenderer(game->renderer.get());
  director.setTextMeasurer(game->measurer.get());
  director.setImageDecoder(&game->decoder);
  const bool held = options.after >= 0;
  if (held) {
    engine::log("audio: held-frame run; sounds are recorded, not played");
  } else {
    director.setMessageBox(&game->messageBox);
    game->audio = std::make_unique<engine::web::WebAudio>();
    if (game->audio->isAvailable()) director.setAudio(game->audio.get());
  }
  director.setOpenGLView(engine::web::WebGLView::create(&game->canvas, "Game_Name"));
  engine::GLView::setFactory([](const std::string& title) -> engine::GLView* {
    return engine::web::WebGLView::create(&game->canvas, title);
  });

  engine::web::WebInputCallbacks callbacks;
  callbacks.background = [] { game->app->applicationDidEnterBackground(); };
  callbacks.foreground = [] { game->app->applicationWillEnterForeground(); };
  game->input = std::make_unique<engine::web::WebInput>(kCanvas, callbacks);
  game->textField = std::make_unique<engine::web::WebTextField>(kCanvas);
  game->step = std::make_unique<FrameStep>(director, options.match);
  game->online = std::make_unique<WebOnlinePlay>(options, pageOrigin());
  game->roomShortcut = game->online->menuShortcut();
  if (game->roomShortcut) game->step->setMenuShortcut([] { game->roomShortcutDue = true; });
  game->focus = std::make_unique<engine::KeyboardFocus>(&director);
  game->live = std::make_unique<engine::web::LiveRegion>(kCanvas);
  game->announcements = std::make_unique<Announcements>(
      &director, game->focus.get(), [](const std::string& sentence, bool names) {
        game->live->say(sentence);
        if (names) game->live->label(sentence);
      });

  game->rest.install();
  if (!game->app->applicationDidFinishLaunching()) {
    engine::log("web: the game did not start");
    return 1;
  }
  installWebTestProbe();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
  if (held) {
    playAndHold(options.after);
    return 0;
  }
  emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
  return 0;
}

}  // namespace ludo_host
