// The host's answer to the network check, shared by the JNI callback and the desktop check.
//
// isCheckInternet is written on whatever thread the host answers on and read later by the main
// menu on the main thread, so it is atomic. app/GameController.h includes this header.
//
// Depends on the engine log. Usage: `internetAvailable(1);` (as the host's callback does)
#pragma once

#include <atomic>

// The last answer: 1 online, 0 offline; 0 until the first answer arrives.
extern std::atomic<int> isCheckInternet;

// Stores the answer and logs "Call Back from InternetAvailable==<answer>". Any thread.
void internetAvailable(int available);
