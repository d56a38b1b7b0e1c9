// isCheckInternet: the host's last answer to the network check (1 online), 0 until one arrives.
// Written from whatever thread the host answers on, read by the main menu: hence atomic.
#include <atomic>

std::atomic<int> isCheckInternet{0};
