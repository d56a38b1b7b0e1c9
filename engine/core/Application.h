// Application: the game's application object. The game derives from it; constructing the
// derived object registers it, and the host calls the hooks (launch, background, foreground).
// Depends on: GLView (context attributes). Usage:
// Application::getInstance()->applicationDidFinishLaunching();
#pragma once

namespace engine {

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // The application object alive now (null when none).
  static Application* getInstance();

  // Before the view is made: the game sets its context attributes (GLView::setGLContextAttrs).
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
