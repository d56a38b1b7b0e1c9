// AppDelegate: the game's application object. The engine calls its launch handler once the
// engine is ready: it initialises the kit's ad and Facebook services, prepares the view
// (768 design units wide, fixed width, 60 frames per second) and shows the splash screen.
// Going to the background stops the frame loop; coming back restarts it.
//
// Depends on the engine's Application and Director, the kit services and GameController.
// Usage: `new AppDelegate();` (AppEntry does it), then the host drives engine::Application.
#pragma once

#include "engine/Engine.h"

class AppDelegate : public engine::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
