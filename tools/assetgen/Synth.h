// Synth: a few plain synthesis voices that the game's music and sound effects are made of.
//
// Everything is mono float samples at 44.1 kHz, mixed additively into one buffer; a fixed-seed
// noise source keeps every run identical.
//
// Depends on Random.h. Usage: `Sound s(0.5); s.bell(0, 880, 0.4, 0.5); s.normalise(0.8);`
#pragma once

#include <vector>

#include "tools/assetgen/Random.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

class Sound {
 public:
  explicit Sound(double seconds, uint32_t seed = 1);

  // A plucked or struck note: a few harmonics under an exponential decay.
  void bell(double at, double freq, double length, double gain, double brightness = 0.5);
  // A sustained soft note with attack and release (pads, held chords).
  void pad(double at, double freq, double length, double gain);
  // A square-ish lead note with a short attack.
  void lead(double at, double freq, double length, double gain);
  // A tone whose pitch slides from f0 to f1.
  void sweep(double at, double f0, double f1, double length, double gain);
  // Band-limited noise (one-pole filtered) with a rise-and-fall envelope.
  void noise(double at, double length, double gain, double smoothing, double attack = 0.002);
  void kick(double at, double gain);

  // Scales the whole buffer so its peak is `peak`.
  void normalise(double peak);
  // Adds what lies past `loopLength` back onto the start, so the buffer loops seamlessly.
  void foldTail(double loopLength);

  const std::vector<float>& samples() const { return samples_; }

 private:
  void add(long i, double v);
  std::vector<float> samples_;
  Random random_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(int midi);

}  // namespace assetgen
