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

// What each of the numbers 0..127 is as a position: a start position (13k, k = 0..7), a star
// position (13k + 8), or neither (entry 127 is neither, and stands for every other number), so
// the rules and the computer judge a position, or a position plus a roll, with one look-up and
// no jumps (a yard coin's -1 comes in no order a processor could learn).
constexpr unsigned char kStartKind = 1;
constexpr unsigned char kStarKind = 2;
struct PositionKindTable {
  unsigned char kind[128] = {};
};
constexpr PositionKindTable makePositionKinds() {
  PositionKindTable t;
  for (int p = 0; p <= 91; p += 13) t.kind[p] |= kStartKind;
  for (int p = 8; p <= 99; p += 13) t.kind[p] |= kStarKind;
  return t;
}
constexpr PositionKindTable kPositionKinds = makePositionKinds();

// The kind of a number; a negative number is taken as one far above 127.
constexpr unsigned char positionKind(int position) {
  const auto u = static_cast<unsigned>(position);
  return kPositionKinds.kind[u < 128 ? u : 127];
}
constexpr bool isCoinStartPosition(int position) {
  return (positionKind(position) & kStartKind) != 0;
}
constexpr bool isStarPosition(int position, bool starsAreSafe) {
  return (positionKind(position) & (starsAreSafe ? kStarKind : 0)) != 0;
}
constexpr bool isSafePosition(int position, bool starsAreSafe) {
  return (positionKind(position) & (kStartKind | (starsAreSafe ? kStarKind : 0))) != 0;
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
