// AppDelegate: the launch sequence and the background and foreground handlers.
#include "app/AppDelegate.h"

#include "app/GameController.h"
#include "kit/Services.h"

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
  // Red, green, blue, alpha, depth, stencil.
  engine::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  kit::Services::ads()->init();

  // The listener goes in first so nothing the service reports while starting is lost.
  kit::Services::facebook()->setListener(GameController::getInstance());
  kit::Services::facebook()->init();

  engine::Director* director = engine::Director::getInstance();
  // The desktop program installs its window before launching; elsewhere (tests, the
  // simulator) the view comes from the installed view factory, windowless by default.
  if (director->getOpenGLView() == nullptr) {
    director->setOpenGLView(engine::GLView::create("Game_Name"));
  }

  director->setDesignResolution(768, 1024, engine::ResolutionPolicy::FIXED_WIDTH);
  director->getFileUtils()->setSearchPaths({});
  director->setContentScaleFactor(1.0f);
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60.0);

  GameController::getInstance()->createScene(GameController::kSplashScreen, 0, 0);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
}
