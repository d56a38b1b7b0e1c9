// Positions: what a coin's position number means.
//
// A coin's whole state on the board is one seat-relative integer:
//   -1                 in its yard
//   13s .. 13s + 50    on the track, cell = position % 52 (13s is the seat's start cell)
//   13s + 51           on cell (13s - 1) % 52, only while rule 8 keeps the coin circling
//   99                 for an instant while a coin turns into its home column (never kept)
//   100 .. 104         home column cells 1..5
//   105                home: the coin has finished
// Start positions (always safe) are 13k for k = 0..7; star positions (safe while rule 2 is on)
// are 13k + 8 for k = 0..7. The lists are tested as numbers, so they hold every number a coin
// on such a cell can have, and nothing above them.
//
// Depends on <cstdint>. Usage: `if (isStarPosition(pos, settings.isGameRule(2))) ...`
#pragma once

#include <cstdint>

namespace ludo {

constexpr int kYardPosition = -1;
constexpr int kTurningPosition = 99;
constexpr int kHomeColumnFirst = 100;
constexpr int kHomePosition = 105;
constexpr int kTrackLength = 52;

constexpr int startPosition(int seat) { return 13 * seat; }
// The last track position before the seat's home column.
constexpr int lastTrackPosition(int seat) { return 13 * seat + 50; }
// The board cell of a track position.
constexpr int cellOf(int position) { return position % kTrackLength; }

// The start positions (13k, k = 0..7) and star positions (13k + 8) as bits of the numbers
// 0..127, two words each, so the rules and the computer test a position with one look-up.
constexpr std::uint64_t positionBits(int first, int last, int word) {
  std::uint64_t bits = 0;
  for (int p = first; p <= last; p += 13) {
    if (p / 64 == word) bits |= std::uint64_t{1} << (p % 64);
  }
  return bits;
}
constexpr std::uint64_t kStartBits[2] = {positionBits(0, 91, 0), positionBits(0, 91, 1)};
constexpr std::uint64_t kStarBits[2] = {positionBits(8, 99, 0), positionBits(8, 99, 1)};

constexpr bool isCoinStartPosition(int position) {
  const auto u = static_cast<unsigned>(position);  // a negative number is far above 127
  return u < 128 && ((kStartBits[u / 64] >> (u % 64)) & 1) != 0;
}
constexpr bool isStarPosition(int position, bool starsAreSafe) {
  const auto u = static_cast<unsigned>(position);
  return starsAreSafe && u < 128 && ((kStarBits[u / 64] >> (u % 64)) & 1) != 0;
}
constexpr bool isSafePosition(int position, bool starsAreSafe) {
  const auto u = static_cast<unsigned>(position);
  const std::uint64_t stars = starsAreSafe ? ~std::uint64_t{0} : 0;
  return u < 128 && (((kStartBits[u / 64] | (kStarBits[u / 64] & stars)) >> (u % 64)) & 1) != 0;
}
constexpr bool isInHomePath(int position) { return position >= kTurningPosition; }
constexpr bool isOnTrack(int position) { return position >= 0 && position < kTurningPosition; }

// 1 << (n % 52), the bit of number n's board cell, for n = 0..127 (every position, and every
// position plus a roll).
struct CellBitTable {
  std::uint64_t bit[128] = {};
};
constexpr CellBitTable makeCellBits() {
  CellBitTable t;
  for (int n = 0; n < 128; ++n) t.bit[n] = std::uint64_t{1} << (n % kTrackLength);
  return t;
}
constexpr CellBitTable kCellBits = makeCellBits();

// The bit of the cell of a number n >= 0 (a position, or a position plus a roll), 0 for n < 0.
constexpr std::uint64_t cellBitOf(int n) {
  const auto u = static_cast<unsigned>(n);
  if (u < 128) return kCellBits.bit[u];
  return n < 0 ? 0 : std::uint64_t{1} << (u % kTrackLength);
}
// The bit of the cell a coin stands on, 0 for a coin off the track.
constexpr std::uint64_t trackCellBit(int position) {
  // A negative position is far above 98. The look-up is masked rather than skipped: coins in
  // and out of their yards come in no order a processor could learn.
  const auto u = static_cast<unsigned>(position);
  const std::uint64_t onTrack = std::uint64_t{0} - static_cast<std::uint64_t>(u < kTurningPosition);
  return kCellBits.bit[u % 128] & onTrack;
}

}  // namespace ludo
