// ResidentMemory: how much of this process is in main memory now, read from /proc/self/statm
// (Linux), for the player's figures of the game and of the bare window it is measured beside.
// Depends on nothing. Usage: std::printf("rss %ld\n", ludo_host::residentKb());
#pragma once

#include <unistd.h>

#include <cstdio>

namespace ludo_host {

// Kilobytes resident; 0 when the figure cannot be read.
inline long residentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace ludo_host
