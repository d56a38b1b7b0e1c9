// SoundMix: the sample arithmetic of the desktop audio engine, on 16-bit interleaved frames:
// an effect replayed at another pitch, and an effect panned between the two speakers.
// Depends on: nothing. Usage:
//   std::vector<int16_t> higher = atPitch(samples, 2, 1.5); pan(buffer, n, 2, 255, 128);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace sdl {

// The frames resampled (linearly) to play `step` times as fast: a higher pitch, fewer frames.
// Empty when there are fewer than two frames.
std::vector<int16_t> atPitch(const std::vector<int16_t>& samples, int channels, double step);

// Scales the left and right samples of `count` samples by left / 255 and right / 255 (a stereo
// pan; other channel counts are left as they are).
void pan(int16_t* samples, size_t count, int channels, uint8_t left, uint8_t right);

}  // namespace sdl
}  // namespace engine
