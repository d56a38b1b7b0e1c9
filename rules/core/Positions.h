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
// Depends on nothing. Usage: `if (isStarPosition(pos, settings.isGameRule(2))) ...`
#pragma once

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

constexpr bool isCoinStartPosition(int position) {
  return position >= 0 && position <= 91 && position % 13 == 0;
}
constexpr bool isStarPosition(int position, bool starsAreSafe) {
  return starsAreSafe && position >= 8 && position <= 99 && position % 13 == 8;
}
constexpr bool isSafePosition(int position, bool starsAreSafe) {
  return isCoinStartPosition(position) || isStarPosition(position, starsAreSafe);
}
constexpr bool isInHomePath(int position) { return position >= kTurningPosition; }
constexpr bool isOnTrack(int position) { return position >= 0 && position < kTurningPosition; }

}  // namespace ludo
