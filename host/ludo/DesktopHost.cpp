// DesktopHost: see DesktopHost.h.
#include "host/ludo/DesktopHost.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/AppEntry.h"
#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlGLView.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMessageBox.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/store/PersistentUserStore.h"
#include "engine/ui/EditBox.h"

#ifndef LUDO_DEFAULT_ASSET_DIR
#define LUDO_DEFAULT_ASSET_DIR ""
#endif

namespace ludo_host {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// With --match: once the main menu is up (the stored setup has been loaded by then), the
// match starts as if the player had gone through the menus.
struct MatchShortcut {
  bool wanted = false;
  bool done = false;
  void afterFrame() {
    if (!wanted || done) return;
    GameController* game = GameController::getInstance();
    if (game->getCurGameScreen() != GameController::kMainScreen) return;
    done = true;
    game->createScene(GameController::kGameScreen, game->isMultiplayerMode ? 1 : 0, 0);
  }
};

bool isDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p of the folder that will hold `file`.
bool makeParentDirs(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return true;
  const std::string dir = file.substr(0, slash);
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos == dir.size() || dir[pos] == '/') {
      const std::string part = dir.substr(0, pos);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return isDirectory(dir);
}

}  // namespace

std::string chooseAssetDir(const std::string& option, const std::string& argv0) {
  if (!option.empty()) return option;
  std::string built = LUDO_DEFAULT_ASSET_DIR;
  if (isDirectory(built)) return built;
  const size_t slash = argv0.find_last_of('/');
  const std::string exeDir = slash == std::string::npos ? "." : argv0.substr(0, slash);
  return exeDir + "/assets";
}

int runDesktopGame(const HostOptions& options, const std::string& argv0) {
  const bool screenshot = !options.screenshot.empty();
  const std::string assetDir = chooseAssetDir(options.assets, argv0);
  if (!isDirectory(assetDir)) {
    std::fprintf(stderr, "ludo: the data-file folder %s does not exist (use --assets DIR)\n",
                 assetDir.c_str());
    return 1;
  }

  std::string storePath = options.store;
  if (storePath.empty()) {
    storePath = defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (storePath.empty()) {
      std::fprintf(stderr, "ludo: neither XDG_DATA_HOME nor HOME is set; use --store FILE\n");
      return 1;
    }
  }
  // A store that cannot be used leaves the game on its defaults for the run (the store says so
  // once); the player can still play.
  std::unique_ptr<engine::PersistentUserStore> store =
      makeParentDirs(storePath) ? engine::PersistentUserStore::open(storePath)
                                : engine::PersistentUserStore::inMemory(
                                      "cannot make the folder for \"" + storePath + "\"");

  engine::HeadlessHost::Options hostOptions;
  hostOptions.assetDir = assetDir;
  hostOptions.frameSize =
      engine::Size(static_cast<float>(options.width), static_cast<float>(options.height));
  hostOptions.store = store.get();
  auto host = std::make_unique<engine::HeadlessHost>(hostOptions);
  engine::Director& director = host->director();

  // The application object comes first: it names the context attributes the window needs.
  ludo_android_app_init(nullptr);
  engine::Application* app = engine::Application::getInstance();
  if (!app) {
    std::fprintf(stderr, "ludo: the game did not create its application object\n");
    return 1;
  }
  app->initGLContextAttrs();
  const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();

  engine::sdl::WindowOptions windowOptions;
  windowOptions.title = "Ludo";
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.hidden = screenshot;
  windowOptions.vsync = !screenshot;
  // A screenshot has exactly the size asked for; a window fits the desktop unless sized by hand.
  windowOptions.fitToDisplay = !screenshot && !options.sizeGiven;
  windowOptions.redBits = attrs.redBits;
  windowOptions.greenBits = attrs.greenBits;
  windowOptions.blueBits = attrs.blueBits;
  windowOptions.alphaBits = attrs.alphaBits;
  windowOptions.depthBits = attrs.depthBits;
  windowOptions.stencilBits = attrs.stencilBits;
  engine::sdl::SdlWindow window;
  if (!window.open(windowOptions)) {
    std::fprintf(stderr, "ludo: cannot open a window (is there a display? try xvfb-run)\n");
    return 1;
  }
  int shownW = 0, shownH = 0;
  window.drawableSize(&shownW, &shownH);
  engine::log("ludo: %dx%d window, %s", shownW, shownH, window.rendererName().c_str());
  // The game may keep files beside its settings.
  const size_t slash = storePath.find_last_of('/');
  director.getFileUtils()->setWritablePath(slash == std::string::npos ? "."
                                                                      : storePath.substr(0, slash));

  auto rendererOwner = std::make_unique<engine::sdl::SdlRenderer>();
  engine::sdl::SdlRenderer& renderer = *rendererOwner;
  if (!renderer.init()) {
    std::fprintf(stderr, "ludo: the renderer does not start on this GL context\n");
    return 1;
  }
  int pixelW = 0, pixelH = 0;
  window.drawableSize(&pixelW, &pixelH);
  renderer.setViewport(pixelW, pixelH);
  engine::sdl::SdlTextMeasurer measurer(renderer.textRasterizer());
  engine::sdl::SdlImageDecoder decoder;
  engine::sdl::SdlMessageBox messageBox(window.handle());
  director.setRenderer(&renderer);
  director.setTextMeasurer(&measurer);
  director.setImageDecoder(&decoder);
  std::unique_ptr<engine::sdl::SdlAudio> audio;
  if (screenshot) {
    engine::log("audio: screenshot run; sounds are recorded, not played");
  } else {
    director.setMessageBox(&messageBox);  // a screenshot run must never wait on a dialog
    audio = engine::sdl::SdlAudio::open();
    if (audio) director.setAudio(audio.get());
  }

  engine::sdl::SdlGLView* view = engine::sdl::SdlGLView::create(&window, "Game_Name");
  director.setOpenGLView(view);
  engine::GLView::setFactory([&window](const std::string& title) -> engine::GLView* {
    return engine::sdl::SdlGLView::create(&window, title);
  });

  SDL_StopTextInput();
  engine::EditBox::setKeyboardHook([](bool on) {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  });

  int status = 0;
  MatchShortcut shortcut;
  shortcut.wanted = options.match;
  if (!app->applicationDidFinishLaunching()) {
    std::fprintf(stderr, "ludo: the game did not start\n");
    status = 1;
  } else if (screenshot) {
    // Fixed frames of virtual time, drawn only at the end: the pictures are the same, and a
    // long run takes a fraction of its game time.
    const long frames = std::max(1L, std::lround(options.after / kFrame));
    director.setRenderer(nullptr);
    for (long i = 0; i + 1 < frames && !director.isEnded(); ++i) {
      director.stepFrame(static_cast<float>(kFrame));
      shortcut.afterFrame();
    }
    director.setRenderer(&renderer);
    director.stepFrame(static_cast<float>(kFrame));
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!window.readPixels(&pixels, &w, &h) ||
        !engine::sdl::writePng(options.screenshot, pixels, w, h)) {
      std::fprintf(stderr, "ludo: cannot write the screenshot %s\n", options.screenshot.c_str());
      status = 1;
    } else {
      engine::log("ludo: wrote %s (%dx%d) after %.3f s of game time", options.screenshot.c_str(), w,
                  h, director.getTotalTime());
    }
  } else {
    bool running = true;
    engine::sdl::InputCallbacks callbacks;
    callbacks.quit = [&running] { running = false; };
    callbacks.background = [app] { app->applicationDidEnterBackground(); };
    callbacks.foreground = [app] { app->applicationWillEnterForeground(); };
    callbacks.resized = [&](int, int) {
      int dw = 0, dh = 0;
      window.drawableSize(&dw, &dh);
      renderer.setViewport(dw, dh);
      view->syncFrameSize();
    };
    engine::sdl::SdlInput input(callbacks);
    const Uint64 start = SDL_GetPerformanceCounter();
    const uint64_t firstFrame = director.getFrameCount();
    Uint64 last = start;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 lastStoreRetry = start;
    while (running && !director.isEnded()) {
      SDL_Event event;
      // In the background nothing is drawn, so wait for events instead of spinning.
      if (input.isInBackground() && SDL_WaitEventTimeout(&event, 100)) input.handle(event);
      while (SDL_PollEvent(&event)) input.handle(event);
      const Uint64 now = SDL_GetPerformanceCounter();
      // Real frame times, capped so a stall (a dragged window) does not jump the game ahead.
      const double dt = std::min(0.25, (now - last) / frequency);
      last = now;
      if (input.isInBackground()) continue;
      director.stepFrame(static_cast<float>(dt));
      shortcut.afterFrame();
      // Settings held while the store was locked go in once it is free (tried once a second).
      if (store->pendingCount() > 0 && (now - lastStoreRetry) / frequency >= 1.0) {
        lastStoreRetry = now;
        store->retryPending();
      }
      window.swap();
      // Paced to the game's frame interval (1/60 s) when the swap does not wait for the screen.
      const double interval =
          director.getAnimationInterval() > 0 ? director.getAnimationInterval() : kFrame;
      const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    const double seconds = (SDL_GetPerformanceCounter() - start) / frequency;
    engine::log("ludo: %llu frames in %.1f s",
                static_cast<unsigned long long>(director.getFrameCount() - firstFrame), seconds);
  }

  engine::EditBox::setKeyboardHook(nullptr);
  engine::GLView::setFactory(nullptr);
  director.setRenderer(nullptr);
  // The scene, its textures and their GL copies go before the window and its context.
  host.reset();
  rendererOwner.reset();
  audio.reset();
  window.close();
  return status;
}

}  // namespace ludo_host
