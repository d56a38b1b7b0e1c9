// SoundMix: see SoundMix.h.
#include "engine/sdl/SoundMix.h"

#include <algorithm>

namespace engine {
namespace sdl {

std::vector<int16_t> atPitch(const std::vector<int16_t>& samples, int channels, double step) {
  if (channels <= 0 || step <= 0) return {};
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  if (frames < 2) return {};
  const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
  std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t j = std::min(static_cast<size_t>(at), frames - 2);
    // Past the last frame (a lowered pitch) the last sample holds instead of running on along
    // the final slope, out of the 16-bit range.
    const double t = std::min(at - static_cast<double>(j), 1.0);
    for (int ch = 0; ch < channels; ++ch) {
      const double a = samples[j * channels + ch], b = samples[(j + 1) * channels + ch];
      out[i * channels + ch] = static_cast<int16_t>(a + (b - a) * t);
    }
  }
  return out;
}

void pan(int16_t* samples, size_t count, int channels, uint8_t left, uint8_t right) {
  if (channels != 2 || (left == 255 && right == 255)) return;
  const float l = left / 255.0f, r = right / 255.0f;
  for (size_t i = 0; i + 1 < count; i += 2) {
    samples[i] = static_cast<int16_t>(static_cast<float>(samples[i]) * l);
    samples[i + 1] = static_cast<int16_t>(static_cast<float>(samples[i + 1]) * r);
  }
}

}  // namespace sdl
}  // namespace engine
