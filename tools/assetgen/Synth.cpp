// Synth: voices and buffer operations.
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kTwoPi = 6.28318530717958647692;
}

// Twelve semitones double the frequency, so 69 gives 440 Hz and 81 gives 2^(12/12) times that, 880
// Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The buffer starts silent and its length is fixed here: 0.5 s gives 22050 samples.
Sound::Sound(double seconds, uint32_t seed)
    : samples_(static_cast<size_t>(seconds * kSampleRate), 0.0f), random_(seed) {}

// Samples outside the buffer are dropped, so a voice may ring past the end. Sums are not clipped
// and can pass 1 until normalise scales them.
void Sound::add(long i, double v) {
  if (i >= 0 && i < static_cast<long>(samples_.size())) samples_[i] += static_cast<float>(v);
}

void Sound::bell(double at, double freq, double length, double gain, double brightness) {
  const long start = std::lround(at * kSampleRate), n = std::lround(length * kSampleRate);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The decay reaches e^-5, under 1%, at the end of the note, and the 3 ms ramp keeps the start
    // from clicking.
    const double env = std::exp(-t * 5.0 / length) * std::min(1.0, t / 0.003);
    double v = std::sin(kTwoPi * freq * t);
    v += brightness * 0.5 * std::sin(kTwoPi * freq * 2 * t) * std::exp(-t * 8 / length);
    v += brightness * 0.25 * std::sin(kTwoPi * freq * 3.01 * t) * std::exp(-t * 12 / length);
    add(start + i, gain * env * v);
  }
}

void Sound::pad(double at, double freq, double length, double gain) {
  const long start = std::lround(at * kSampleRate), n = std::lround(length * kSampleRate);
  // Short notes shrink both ramps so they never overlap: 0.2 s gets a 0.05 s attack and a 0.1 s
  // release.
  const double attack = std::min(0.08, length / 4), release = std::min(0.3, length / 2);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double env = std::min(1.0, t / attack) * std::min(1.0, (length - t) / release);
    env = std::max(0.0, env);
    const double v = std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * freq * 2.003 * t) +
                     0.15 * std::sin(kTwoPi * freq * 0.5 * t);
    add(start + i, gain * env * v);
  }
}

void Sound::lead(double at, double freq, double length, double gain) {
  const long start = std::lround(at * kSampleRate), n = std::lround(length * kSampleRate);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = std::min(1.0, t / 0.01) * std::exp(-t * 2.5 / length) *
                       std::max(0.0, std::min(1.0, (length - t) / 0.03));
    // Odd harmonics, softened: a mellow square.
    double v = 0;
    // The weights fall faster than a true square wave's 1/k: the third harmonic gets 1/5.8, about
    // 0.17, instead of 0.33.
    for (int k = 1; k <= 7; k += 2) v += std::sin(kTwoPi * freq * k * t) / (k * k * 0.6 + 0.4);
    add(start + i, gain * env * v);
  }
}

void Sound::sweep(double at, double f0, double f1, double length, double gain) {
  const long start = std::lround(at * kSampleRate), n = std::lround(length * kSampleRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate, x = t / length;
    // The pitch moves by equal ratios in equal times, so 700 to 110 Hz passes about 277 Hz
    // halfway. Both ends must be above zero.
    const double f = f0 * std::pow(f1 / f0, x);
    // Phase is summed step by step because sin(2 pi f t) with a changing f would not sound at f.
    phase += kTwoPi * f / kSampleRate;
    const double env = std::min(1.0, t / 0.005) * (1 - x) * (1 - x);
    const double v = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
    add(start + i, gain * env * v);
  }
}

void Sound::noise(double at, double length, double gain, double smoothing, double attack) {
  const long start = std::lround(at * kSampleRate), n = std::lround(length * kSampleRate);
  double y = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double white = random_.next() * 2 - 1;
    // y trails the slow part of the noise, and subtracting it below leaves the brighter part. With
    // smoothing 0, y equals white and nothing is removed.
    y += (white - y) * (1 - smoothing);
    const double env = std::min(1.0, t / attack) * std::max(0.0, 1 - t / length);
    add(start + i, gain * env * (white - y * smoothing));
  }
}

void Sound::kick(double at, double gain) {
  const long start = std::lround(at * kSampleRate), n = std::lround(0.25 * kSampleRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch drops from 155 Hz towards 45 Hz, and is already near 50 Hz after 0.1 s.
    phase += kTwoPi * (45 + 110 * std::exp(-t * 30)) / kSampleRate;
    add(start + i, gain * std::exp(-t * 14) * std::sin(phase));
  }
}

void Sound::normalise(double peak) {
  float top = 0;
  for (float s : samples_) top = std::max(top, std::fabs(s));
  // A silent buffer stays as it is, which avoids dividing by zero.
  if (top <= 0) return;
  const float k = static_cast<float>(peak / top);
  for (float& s : samples_) s *= k;
}

// Call this before normalise, since the overlap can raise the peak. The tail may be at most one
// loop long, as anything further would land beyond the cut.
void Sound::foldTail(double loopLength) {
  const size_t n = static_cast<size_t>(loopLength * kSampleRate);
  if (n >= samples_.size()) return;
  for (size_t i = n; i < samples_.size(); ++i) samples_[i - n] += samples_[i];
  samples_.resize(n);
}

}  // namespace assetgen
