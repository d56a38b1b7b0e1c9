// isCheckInternet and the host's network answer.
//
// Depends on the engine log. Usage: see NetworkState.h.
#include "platform/NetworkState.h"

#include "engine/core/Log.h"

std::atomic<int> isCheckInternet{0};

void internetAvailable(int available) {
  isCheckInternet.store(available);
  engine::log("Call Back from InternetAvailable==%d", available);
}
