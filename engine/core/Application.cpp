// The application object registry.
#include "engine/core/Application.h"

namespace engine {

namespace {
Application* gApp = nullptr;
}

Application::Application() { gApp = this; }

Application::~Application() {
  if (gApp == this) gApp = nullptr;
}

Application* Application::getInstance() { return gApp; }

}  // namespace engine
