// FuzzTarget: the one function every fuzz target defines. Built with clang and libFuzzer it is
// the fuzzer's entry; in the ordinary build a small driver (ReplayMain.cpp) feeds it every file
// of the target's corpus, so the sanitizer test run replays what the fuzzer found.
// Depends on: nothing. Usage: extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) {...}
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
