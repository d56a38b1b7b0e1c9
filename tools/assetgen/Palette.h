// Palette: the colours of the four seats and the shared tones of the artwork.
//
// Seat 0 sits top-left, 1 top-right, 2 bottom-right, 3 bottom-left. Each seat also has a mark
// (dot, triangle, square, diamond) drawn on its coins, crowns and pickers, so players who cannot
// tell the colours apart can still tell the seats apart.
//
// Depends on nothing. Usage: `Rgb c = seatColour(2);`
#pragma once

namespace assetgen {

struct Rgb {
  double r, g, b;
  Rgb mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
  Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
  Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

constexpr Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Red, green, yellow, blue in turn order; the yellow is deep enough to read on white cells.
inline Rgb seatColour(int seat) {
  static const Rgb colours[4] = {rgb255(226, 50, 56), rgb255(46, 170, 80), rgb255(247, 186, 22),
                                 rgb255(40, 110, 214)};
  return colours[((seat % 4) + 4) % 4];
}

enum class SeatMark { Dot, Triangle, Square, Diamond };
inline SeatMark seatMark(int seat) { return static_cast<SeatMark>(((seat % 4) + 4) % 4); }

// The die set d (frames 9d .. 9d + 8) is thrown by seat (d + 3) mod 4: seat 0 uses set 1.
inline int seatOfDieSet(int set) { return (set + 3) % 4; }

namespace tone {
constexpr Rgb ink = rgb255(40, 24, 16);       // dark brown outlines
constexpr Rgb cream = rgb255(255, 248, 230);  // cells and labels
constexpr Rgb gold = rgb255(255, 200, 40);
constexpr Rgb goldDark = rgb255(190, 120, 10);
constexpr Rgb night = rgb255(24, 28, 74);  // backgrounds
constexpr Rgb violet = rgb255(92, 40, 140);
constexpr Rgb wood = rgb255(140, 84, 42);
constexpr Rgb woodDark = rgb255(86, 48, 22);
}  // namespace tone

}  // namespace assetgen
