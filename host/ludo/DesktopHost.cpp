// DesktopHost: see DesktopHost.h.
#include "host/ludo/DesktopHost.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/AppEntry.h"
#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlTextMeasurer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/http/CurlHttpTransport.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlGLView.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMessageBox.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfFont.h"
#include "engine/store/PersistentUserStore.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/KeyboardFocus.h"
#include "host/common/Announcements.h"
#include "host/common/FrameStep.h"
#include "host/ludo/DataFolder.h"
#include "host/ludo/FiguresRun.h"
#include "host/ludo/FreedMemory.h"
#include "host/ludo/MonkeyRun.h"
#include "host/ludo/OnlinePlay.h"
#include "host/ludo/ScriptPlayer.h"
#include "host/ludo/SpeechDispatcher.h"
#include "host/ludo/StoreWriteLog.h"
#include "host/ludo/TokenFile.h"
#include "host/ludo/VideoDriver.h"
#include "host/ludo/WindowFit.h"
#include "kit/DesktopFacebook.h"
#include "kit/Services.h"
#include "match/RoomLink.h"
#include "platform/DesktopNetworkCheck.h"

namespace ludo_host {

namespace {

constexpr double kFrame = 1.0 / 60.0;

namespace online {
// Whether the game is waiting on an online room (nothing of the room's is left to show).
bool waitingForRoom() {
  const ludo::RoomLink* link = ludo::RoomLink::current();
  return link && link->news().plays.empty() && link->news().phase != ludo::RoomNews::Phase::Ended;
}
bool roomMatchEnded() {
  const ludo::RoomLink* link = ludo::RoomLink::current();
  return link && link->news().ended && link->news().plays.empty();
}
}  // namespace online

// The message box of a fixed-frame run: nothing may wait on a dialog there, so each box the game
// shows becomes one log line a script's reader can find.
class LoggedMessageBox : public engine::MessageBox {
 public:
  void show(const std::string& text, const std::string& title) override {
    engine::log("message box \"%s\": %s", title.c_str(), text.c_str());
  }
};

// Writes the frame just drawn; false (and a message) when it cannot.
bool writeShot(const engine::sdl::SdlWindow& window, const std::string& file, const char* what) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!window.readPixels(&pixels, &w, &h) || !engine::sdl::writePng(file, pixels, w, h)) {
    std::fprintf(stderr, "ludo: cannot write the %s %s\n", what, file.c_str());
    return false;
  }
  engine::log("ludo: wrote %s (%dx%d) after %.3f s of game time", file.c_str(), w, h,
              engine::Director::getInstance()->getTotalTime());
  return true;
}

// Fixed 1/60 s frames of game time as fast as the machine allows, drawn only where a picture is
// taken: the pictures are the same, and a long run takes a fraction of its game time. The
// script's events go through SDL's queue into the same input handler as a person's; the real
// window's own events are dropped, so nothing but the script (and a quit) reaches the game.
int runFixedFrames(const HostOptions& options, std::vector<InputStep> script,
                   engine::sdl::SdlWindow* window, engine::gl::GlRenderer* renderer,
                   FrameStep* frameStep, WindowFit* fit) {
  engine::Director& director = *engine::Director::getInstance();
  ScriptPlayer player(std::move(script), SDL_GetWindowID(window->handle()));
  bool quit = false;
  engine::sdl::InputCallbacks callbacks;
  callbacks.quit = [&quit] { quit = true; };
  callbacks.toggleFullscreen = [fit] { fit->toggleFullscreen(); };
  engine::sdl::SdlInput input(callbacks);
  const bool screenshot = !options.screenshot.empty();
  const bool scripted = !options.input.empty();
  // Through the last step, and at least --after (a plain screenshot: exactly --after).
  long frames = std::max(1L, std::lround(options.after / kFrame));
  if (scripted) frames = std::max(frames, player.framesNeeded());
  long frame = 0;
  long stopAt = -1;
  bool stoppedAfterMatch = false;
  for (; frame < frames && !director.isEnded() && !quit; ++frame) {
    std::vector<std::string> shots;
    if (scripted) {
      SDL_PumpEvents();
      if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) break;
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      bool pushed = true;
      shots = player.beginFrame(frame, &pushed);
      if (player.takeResized()) {
        // The GL surface takes the window's new size at a swap; nothing is shown, the window
        // being hidden.
        window->swap();
        fit->apply();
      }
      if (!pushed) {
        std::fprintf(stderr, "ludo: SDL refused an event of the script: %s\n", SDL_GetError());
        return 1;
      }
      SDL_Event event;
      // Peeked, not polled: polling would fetch the window's own events behind the script's.
      while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        input.handle(event);
      }
    }
    // An online room's match: the run ends a little after its end when the script says so.
    if (player.stopsAfterMatch() && stopAt < 0 && online::roomMatchEnded())
      stopAt = frame + ScriptPlayer::frameAt(5.0);
    if (stopAt >= 0 && frame >= stopAt) {
      stoppedAfterMatch = true;
      break;
    }
    // While the game waits for the room the frames go at a pace the network can follow.
    if (online::waitingForRoom()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const bool last = frame + 1 == frames;
    const bool draw = !shots.empty() || (last && screenshot);
    director.setRenderer(draw ? renderer : nullptr);
    frameStep->run(kFrame);
    // A network check started in this frame answers before the next one, however fast the
    // frames go.
    DesktopNetworkCheck::instance().wait();
    // So does a download (the Graph API, the profile picture), within its own time limit.
    engine::HttpClient* http = engine::HttpClient::getInstance();
    if (http->outstandingCount() > 0)
      http->waitUntilFetched(http->getLimits().totalTimeoutSeconds + 5.0);
    for (const std::string& shot : shots) {
      if (!writeShot(*window, shot, "shot")) return 1;
    }
    if (last && screenshot && !writeShot(*window, options.screenshot, "screenshot")) return 1;
  }
  director.setRenderer(renderer);
  if (stoppedAfterMatch) {
    engine::log("ludo: the room's match is over; the run ends after %.3f s of game time",
                director.getTotalTime());
    if (screenshot) {
      director.stepFrame(static_cast<float>(kFrame));
      if (!writeShot(*window, options.screenshot, "screenshot")) return 1;
    }
    return 0;
  }
  if (!player.finished()) {
    // The game ended (or was closed) before the script did: what it still wanted is not there.
    std::fprintf(stderr, "ludo: the game ended after %.3f s, before the script's last step\n",
                 director.getTotalTime());
    return 1;
  }
  if (frame < frames && screenshot) {
    // The game ended before the time asked for: the picture is the frame it ended on.
    director.stepFrame(static_cast<float>(kFrame));
    if (!writeShot(*window, options.screenshot, "screenshot")) return 1;
  }
  return 0;
}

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

// The game's icon on the window (the launcher shows the installed icon theme's copy); a
// missing or damaged picture leaves the window without one.
void setWindowIcon(engine::sdl::SdlWindow* window, const std::string& file) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    uint8_t buffer[4096];
    size_t n = 0;
    // An icon is a few kilobytes; a file far larger is not one.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < (1u << 20)) {
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(f);
  }
  engine::sdl::SdlImageDecoder decoder;
  engine::DecodedImage image;
  if (bytes.empty() || !decoder.decode(bytes.data(), bytes.size(), &image) ||
      !window->setIcon(image.rgba, image.width, image.height)) {
    engine::log("ludo: no window icon (%s)", file.c_str());
  }
}

// speech-dispatcher, when --speak asked for it and it answers.
SpeechDispatcher& speech() {
  static SpeechDispatcher voice;
  return voice;
}

// What a listening player hears, printed (--announce) and spoken (--speak); nothing without
// either option.
std::unique_ptr<Announcements> startAnnouncements(engine::Director& director,
                                                  engine::KeyboardFocus* focus,
                                                  const HostOptions& options) {
  if (options.speak) {
    std::string why;
    if (speech().open(&why)) {
      engine::log("speech: speaking through speech-dispatcher");
    } else {
      engine::log("speech: %s; nothing is spoken", why.c_str());
    }
  }
  if (!options.announce && !speech().isOpen()) return nullptr;
  const bool print = options.announce;
  return std::make_unique<Announcements>(&director, focus,
                                         [print](const std::string& sentence, bool) {
                                           if (print) {
                                             std::printf("announce: %s\n", sentence.c_str());
                                             std::fflush(stdout);
                                           }
                                           speech().say(sentence);
                                         });
}

// Where the settings live (--store, else the data folder of XDG), opened; a store that cannot
// be used leaves the game on its defaults for the run (the store says so once), so the player
// can still play. Null, after a message, only when no place for it can be named at all.
std::unique_ptr<engine::PersistentUserStore> openSettingsStore(const HostOptions& options,
                                                               std::string* path) {
  *path = options.store;
  if (path->empty()) {
    *path = defaultStorePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (path->empty()) {
      std::fprintf(stderr, "ludo: neither XDG_DATA_HOME nor HOME is set; use --store FILE\n");
      return nullptr;
    }
  }
  return makeParentDirs(*path) ? engine::PersistentUserStore::open(*path)
                               : engine::PersistentUserStore::inMemory(
                                     "cannot make the folder for \"" + *path + "\"");
}

// The window the run asks for: hidden for fixed frames, with the context the game named.
engine::sdl::WindowOptions windowOptionsFor(const HostOptions& options,
                                            const engine::GLContextAttrs& attrs, bool fixedFrames) {
  engine::sdl::WindowOptions w;
  w.title = "Ludo";
  w.width = options.width;
  w.height = options.height;
  w.hidden = fixedFrames;
  w.vsync = !fixedFrames && options.figures.empty();  // figures: as fast as it draws
  // A fixed-frame run has exactly the size asked for; a window fits the desktop unless sized by
  // hand.
  w.fitToDisplay = !fixedFrames && !options.sizeGiven;
  w.fullscreen = options.fullscreen;
  w.minWidth = kMinWindowWidth;
  w.minHeight = kMinWindowHeight;
  w.redBits = attrs.redBits;
  w.greenBits = attrs.greenBits;
  w.blueBits = attrs.blueBits;
  w.alphaBits = attrs.alphaBits;
  w.depthBits = attrs.depthBits;
  w.stencilBits = attrs.stencilBits;
  return w;
}

// A game in a window a person plays: real frame times, paced to the game's frame interval,
// until the window closes or the game ends. Settings held while the store was locked are
// written once it is free. Always 0: the game ended as the player asked.
int runRealTime(engine::Director& director, engine::Application* app, FrameStep* frameStep,
                engine::sdl::SdlWindow* window, engine::PersistentUserStore* store,
                WindowFit* fit) {
  bool running = true;
  engine::sdl::InputCallbacks callbacks;
  callbacks.quit = [&running] { running = false; };
  callbacks.background = [app] { app->applicationDidEnterBackground(); };
  callbacks.foreground = [app] { app->applicationWillEnterForeground(); };
  callbacks.resized = [fit](int, int) { fit->apply(); };
  callbacks.toggleFullscreen = [fit] { fit->toggleFullscreen(); };
  engine::sdl::SdlInput input(callbacks);
  FreedMemory freedMemory;
  const Uint64 start = SDL_GetPerformanceCounter();
  const uint64_t firstFrame = director.getFrameCount();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 lastStoreRetry = start;
  while (running && !director.isEnded()) {
    SDL_Event event;
    // In the background nothing is drawn, so wait for events instead of spinning.
    if (input.isInBackground() && SDL_WaitEventTimeout(&event, 100)) input.handle(event);
    while (SDL_PollEvent(&event)) input.handle(event);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Real frame times, capped so a stall (a dragged window) does not jump the game ahead.
    const double dt = frameStep->elapsed((now - start) / frequency);
    if (input.isInBackground()) continue;
    frameStep->run(dt);
    // Settings held while the store was locked go in once it is free (tried once a second).
    if (store->pendingCount() > 0 && (now - lastStoreRetry) / frequency >= 1.0) {
      lastStoreRetry = now;
      store->retryPending();
    }
    window->swap();
    freedMemory.afterFrame(director);
    // Paced to the game's frame interval (1/60 s) when the swap does not wait for the screen.
    const double interval =
        director.getAnimationInterval() > 0 ? director.getAnimationInterval() : kFrame;
    const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
  }
  const double seconds = (SDL_GetPerformanceCounter() - start) / frequency;
  engine::log("ludo: %llu frames in %.1f s",
              static_cast<unsigned long long>(director.getFrameCount() - firstFrame), seconds);
  return 0;
}

}  // namespace

int runDesktopGame(const HostOptions& options, const std::string& argv0,
                   std::vector<InputStep> script) {
  const bool screenshot = !options.screenshot.empty();
  const bool scripted = !options.input.empty();
  // Fixed 1/60 s frames as fast as possible, in a hidden window, without sound or dialogs.
  const bool fixedFrames = screenshot || scripted || options.monkey > 0;
  const std::string assetDir =
      chooseDataFolder(options.assets, programFolder(argv0), dataFolderCandidates());
  if (!isDirectory(assetDir)) {
    std::fprintf(stderr, "ludo: the data-file folder %s does not exist (use --assets DIR)\n",
                 assetDir.c_str());
    return 1;
  }

  std::string storePath;
  std::unique_ptr<engine::PersistentUserStore> store = openSettingsStore(options, &storePath);
  if (!store) return 1;

  // The Facebook login's server and token, when given; without them the login fails and the
  // game plays as a guest.
  kit::DesktopFacebook facebook;
  if (!options.graphUrl.empty()) {
    std::string token, error;
    if (!readTokenFile(options.graphTokenFile, &token, &error)) {
      std::fprintf(stderr, "ludo: %s\n", error.c_str());
      return 1;
    }
    facebook.configure(options.graphUrl, token);
  }
  kit::Services::setFacebook(&facebook);
  struct Uninstall {
    ~Uninstall() { kit::Services::setFacebook(nullptr); }
  } uninstallFacebook;
  // Every download (the Graph API, the profile picture) goes through libcurl.
  engine::HttpClient::getInstance()->setTransport(std::make_shared<engine::CurlHttpTransport>());

  // Online rooms (the transport outlives the game's scenes, which may hold the room).
  OnlinePlay online(options);

  engine::HeadlessHost::Options hostOptions;
  hostOptions.assetDir = assetDir;
  hostOptions.frameSize =
      engine::Size(static_cast<float>(options.width), static_cast<float>(options.height));
  hostOptions.store = store.get();
  StoreWriteLog loggedStore(store.get());
  if (options.storeLog) hostOptions.store = &loggedStore;
  auto host = std::make_unique<engine::HeadlessHost>(hostOptions);
  engine::Director& director = host->director();

  // Before anything draws a random number: the controller seeds the generator when it is built.
  if (options.seedGiven) GameController::setStartSeed(static_cast<long>(options.seed));
  // The application object comes first: it names the context attributes the window needs.
  ludo_android_app_init(nullptr);
  engine::Application* app = engine::Application::getInstance();
  if (!app) {
    std::fprintf(stderr, "ludo: the game did not create its application object\n");
    return 1;
  }
  app->initGLContextAttrs();
  const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();

  engine::sdl::SdlWindow window;
  // A window that nobody can see (SDL's fallback when there is no display) is refused too.
  if (!window.open(windowOptionsFor(options, attrs, fixedFrames)) ||
      isUnseenFallback(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
    std::fprintf(stderr, "ludo: cannot open a window (is there a display? try xvfb-run)\n");
    return 1;
  }
  setWindowIcon(&window, assetDir + "/icon.png");
  int shownW = 0, shownH = 0;
  window.drawableSize(&shownW, &shownH);
  engine::log("ludo: %dx%d window, %s", shownW, shownH, window.rendererName().c_str());
  // The game may keep files beside its settings.
  const size_t slash = storePath.find_last_of('/');
  director.getFileUtils()->setWritablePath(slash == std::string::npos ? "."
                                                                      : storePath.substr(0, slash));

  auto rendererOwner =
      std::make_unique<engine::gl::GlRenderer>(std::make_unique<engine::sdl::TtfFontLoader>());
  engine::gl::GlRenderer& renderer = *rendererOwner;
  if (!renderer.init()) {
    std::fprintf(stderr, "ludo: the renderer does not start on this GL context\n");
    return 1;
  }
  int pixelW = 0, pixelH = 0;
  window.drawableSize(&pixelW, &pixelH);
  renderer.setViewport(pixelW, pixelH);
  // The picture keeps the shape the window has now, letterboxed in whatever the window becomes.
  WindowFit fit(&window, &renderer);
  engine::gl::GlTextMeasurer measurer(renderer.textRasterizer());
  engine::sdl::SdlImageDecoder decoder;
  engine::sdl::SdlMessageBox messageBox(window.handle());
  director.setRenderer(&renderer);
  director.setTextMeasurer(&measurer);
  director.setImageDecoder(&decoder);
  std::unique_ptr<engine::sdl::SdlAudio> audio;
  LoggedMessageBox loggedMessageBox;
  if (fixedFrames) {
    engine::log("audio: %s run; sounds are recorded, not played",
                scripted ? "scripted" : "screenshot");
    director.setMessageBox(&loggedMessageBox);
  } else {
    director.setMessageBox(&messageBox);  // a fixed-frame run must never wait on a dialog
    audio = engine::sdl::SdlAudio::open();
    if (audio) director.setAudio(audio.get());
  }

  engine::sdl::SdlGLView* view = engine::sdl::SdlGLView::create(&window, "Game_Name");
  fit.setView(view);
  fit.apply();
  director.setOpenGLView(view);
  engine::GLView::setFactory([&window, &fit](const std::string& title) -> engine::GLView* {
    engine::sdl::SdlGLView* made = engine::sdl::SdlGLView::create(&window, title);
    fit.setView(made);
    fit.apply();
    return made;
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
  FrameStep frameStep(director, options.match);
  frameStep.setMenuShortcut(online.menuShortcut());
  engine::setClipboardHook(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
  // Tab, the arrows, Enter and Space reach every screen's buttons.
  auto keyboardFocus = std::make_unique<engine::KeyboardFocus>(&director);
  auto announcements = startAnnouncements(director, keyboardFocus.get(), options);
  if (!app->applicationDidFinishLaunching()) {
    std::fprintf(stderr, "ludo: the game did not start\n");
    status = 1;
  } else if (!options.figures.empty()) {
    status =
        runFigures(options.figures, options.afterGiven ? options.after : 1800.0, director, window);
  } else if (options.monkey > 0) {
    MonkeyHost monkeyHost{&window, &renderer, &frameStep, app, [&fit] { fit.apply(); }};
    status = runMonkey(options.monkey, options.seedGiven ? options.seed : 1, monkeyHost);
  } else if (fixedFrames) {
    status = runFixedFrames(options, std::move(script), &window, &renderer, &frameStep, &fit);
  } else {
    status = runRealTime(director, app, &frameStep, &window, store.get(), &fit);
  }

  engine::EditBox::setKeyboardHook(nullptr);
  engine::setClipboardHook(nullptr);
  engine::GLView::setFactory(nullptr);
  director.setRenderer(nullptr);
  announcements.reset();
  speech().close();
  keyboardFocus.reset();
  // The scene, its textures and their GL copies go before the window and its context.
  host.reset();  // drops the downloads still outstanding
  rendererOwner.reset();
  audio.reset();
  window.close();
  return status;
}

}  // namespace ludo_host
