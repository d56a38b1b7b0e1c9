// AppEntry: the hook through which the host starts the native side of the game.
//
// The phone's engine glue calls it once with the JNI environment; the desktop program calls it
// with null. It logs one line and creates the application object (AppDelegate), which the host
// then drives through engine::Application::getInstance().
//
// Depends on AppDelegate. Usage: `ludo_android_app_init(nullptr);`
#pragma once

extern "C" void ludo_android_app_init(void* jniEnv);
