// SoundFiles: the menu music "bg.mp3" and the sound effects, synthesised and encoded to MP3.
//
// The music is a 32-second loop (16 bars at 120 beats a minute: chords, bass, a melody and
// light drums) whose last notes ring over into its start, so it repeats without a seam.
//
// Everything is mono MPEG-1 layer III at 44.1 kHz and 56 kbit/s: the music's notes lie below
// 6 kHz and the encoder keeps up to about 15 kHz at that rate, more than a phone's speaker
// plays; 56 is also the lowest rate whose first frame still holds the encoder's delay and
// padding tag, which the music needs to loop without a gap.
//
// Depends on Synth.h, Mp3.h. Usage: `writeSoundFiles(folder);`
#include <string>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Mp3.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

namespace {

constexpr int kKbps = 56;

void write(AssetFolder& out, const std::string& name, Sound& s, double peak, int kbps = kKbps) {
  s.normalise(peak);
  const std::string mp3 = encodeMp3(s.samples(), kbps);
  if (mp3.empty()) {
    out.fail(name);  // the encoder refused: an empty file would pass for a written one
  } else {
    out.bytes(name, mp3);
  }
}

Sound music() {
  const double beat = 0.5, bar = 4 * beat, loop = 16 * bar;
  Sound s(loop + 2.0, 3);
  // C, G, A minor, F; then F, G, E minor, A minor; twice.
  const int roots[8] = {48, 43, 45, 41, 41, 43, 40, 45};
  const int thirds[8] = {4, 4, 3, 4, 4, 4, 3, 3};
  // Melody: eight notes a bar (MIDI, 0 = rest), a line over each chord.
  const int melody[8][8] = {{72, 0, 76, 79, 76, 0, 74, 72}, {74, 0, 71, 74, 79, 0, 77, 74},
                            {76, 0, 72, 76, 81, 79, 76, 0}, {77, 0, 76, 74, 72, 0, 69, 72},
                            {69, 72, 77, 0, 76, 74, 72, 0}, {71, 74, 79, 0, 77, 76, 74, 0},
                            {76, 0, 79, 76, 71, 0, 74, 76}, {72, 0, 69, 72, 76, 0, 0, 0}};
  for (int b = 0; b < 16; ++b) {
    const int c = b % 8;
    const double t0 = b * bar;
    const int root = roots[c];
    for (int note : {root + 12, root + 12 + thirds[c], root + 19}) {
      s.pad(t0, noteHz(note), bar, 0.07);
    }
    for (int k = 0; k < 4; ++k) {
      s.bell(t0 + k * beat, noteHz(root - 12 + (k % 2 == 1 ? 7 : 0)), beat * 0.95, 0.22, 0.2);
      if (k % 2 == 0) s.kick(t0 + k * beat, 0.35);
      s.noise(t0 + k * beat + beat / 2, 0.05, 0.06, 0.2);
    }
    // The melody rests in every fourth bar of the second pass, to let the loop breathe.
    if (b >= 8 && b % 4 == 3) continue;
    for (int k = 0; k < 8; ++k) {
      if (melody[c][k] != 0) s.lead(t0 + k * beat / 2, noteHz(melody[c][k]), beat * 0.9, 0.11);
    }
  }
  s.foldTail(loop);
  return s;
}

}  // namespace

void writeSoundFiles(AssetFolder& out) {
  Sound bg = music();
  write(out, "bg.mp3", bg, 0.7);

  Sound click(0.08, 5);
  click.bell(0, 1900, 0.05, 0.6, 0.1);
  click.noise(0, 0.012, 0.5, 0.1);
  write(out, "click.mp3", click, 0.6);

  // The die: a handful of knocks, closer together as it settles.
  Sound dia(0.7, 7);
  double t = 0;
  for (int i = 0; i < 9; ++i) {
    dia.noise(t, 0.03, 0.8 - i * 0.06, 0.5);
    dia.bell(t, 420 + (i * 137) % 300, 0.06, 0.35, 0.3);
    t += 0.1 - i * 0.007;
  }
  write(out, "dia.mp3", dia, 0.75);

  Sound again(0.45, 9);
  again.bell(0, noteHz(76), 0.3, 0.6, 0.6);
  again.bell(0.12, noteHz(81), 0.33, 0.6, 0.6);
  write(out, "another_turn.mp3", again, 0.7);

  Sound heart(0.6, 11);
  heart.bell(0, noteHz(84), 0.55, 0.6, 0.3);
  heart.bell(0.08, noteHz(88), 0.5, 0.4, 0.3);
  write(out, "heart.mp3", heart, 0.6);

  Sound home(0.8, 13);
  const int arp[4] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) home.bell(i * 0.09, noteHz(arp[i]), 0.45, 0.5, 0.6);
  write(out, "home.mp3", home, 0.75);

  Sound kill(0.5, 17);
  kill.sweep(0, 700, 110, 0.45, 0.7);
  kill.noise(0, 0.15, 0.4, 0.6);
  write(out, "kill.mp3", kill, 0.8);

  Sound king(1.1, 19);
  const int fan[4] = {67, 72, 76, 79};
  for (int i = 0; i < 3; ++i) king.lead(i * 0.13, noteHz(fan[i]), 0.14, 0.5);
  king.lead(0.39, noteHz(fan[3]), 0.65, 0.55);
  king.pad(0.39, noteHz(60), 0.7, 0.25);
  write(out, "king.mp3", king, 0.8);

  Sound win(2.6, 23);
  const int tune[7] = {72, 72, 72, 76, 74, 76, 79};
  const double at[7] = {0, 0.16, 0.32, 0.48, 0.8, 0.96, 1.12};
  const double len[7] = {0.14, 0.14, 0.14, 0.3, 0.14, 0.14, 1.2};
  for (int i = 0; i < 7; ++i) win.lead(at[i], noteHz(tune[i]), len[i], 0.5);
  for (int note : {60, 64, 67, 72}) win.pad(1.12, noteHz(note), 1.4, 0.14);
  for (int i = 0; i < 6; ++i) win.bell(1.12 + i * 0.1, noteHz(84 + (i % 3) * 4), 0.3, 0.15, 0.8);
  write(out, "win.mp3", win, 0.8);

  // A rising whoosh for the coins leaving the search show.
  Sound move(0.9, 29);
  move.noise(0, 0.85, 0.8, 0.85, 0.5);
  move.sweep(0.1, 200, 900, 0.7, 0.15);
  write(out, "move player.mp3", move, 0.6);
}

}  // namespace assetgen
