// isCheckInternet and the host's network answer.
//
// Depends on the engine log. Usage: see NetworkState.h.
#include "platform/NetworkState.h"

#if __has_include("engine/core/Log.h")
#include "engine/core/Log.h"
#define LUDO_NET_LOG(...) engine::log(__VA_ARGS__)
#else
#include <cstdio>
#define LUDO_NET_LOG(...) (std::fprintf(stderr, __VA_ARGS__), std::fputc('\n', stderr))
#endif

std::atomic<int> isCheckInternet{0};

void internetAvailable(int available) {
  isCheckInternet.store(available);
  LUDO_NET_LOG("Call Back from InternetAvailable==%d", available);
}
