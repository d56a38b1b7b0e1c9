// Walkers: the coins of a seat that could land on a board cell within the next two rolls.
//
// Where each of the seat's track coins stands and how far it may still walk on the track
// before it turns home (at most 12 cells are looked at; with rule 8 a seat that has not
// captured goes round again, so always 12), and whether the seat has a coin in its yard. The
// position values ask, for a cell, from which distances 1..12 behind it a coin of the seat
// could land there. Slots past `count` hold a coin that reaches nothing, so a look at a cell
// always takes four steps with no branch.
//
// Depends on MatchState and Positions. Usage:
//   `Walkers w; gatherWalkers(st, coins, heldBack, seat, w); unsigned bits = reachBits(w, cell);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/Positions.h"

namespace ludo {

struct Walkers {
  int cell[kMaxCoins] = {0, 0, 0, 0};
  int left[kMaxCoins] = {-1, -1, -1, -1};
  int count = 0;
  bool inYard = false;
};

// Fills `w` (as constructed) with the seat's coins. Built in place: a copy of a struct just
// written coin by coin stalls the processor on the copy.
inline void gatherWalkers(const MatchState& st, int coins, bool heldBack, int seat, Walkers& w) {
  const int last = lastTrackPosition(seat);
  for (int k = 0; k < coins; ++k) {
    const int pos = st.coinPosition[seat][k];
    if (pos == kYardPosition) w.inYard = true;
    if (!isOnTrack(pos)) continue;
    int left = heldBack ? 12 : last - pos;
    if (left > 12) left = 12;
    w.cell[w.count] = cellOf(pos);
    w.left[w.count] = left;
    ++w.count;
  }
}

// A bit per distance 1..12 (bit d - 1) from which one of the walkers could land on `cell`.
inline unsigned reachBits(const Walkers& w, int cell) {
  unsigned bits = 0;
  for (int i = 0; i < kMaxCoins; ++i) {
    int d = cell - w.cell[i];
    d += d <= 0 ? kTrackLength : 0;
    const unsigned hit = d <= w.left[i] ? ~0u : 0u;
    bits |= hit & (1u << ((d - 1) & 31));
  }
  return bits;
}

// Ones in the six low bits.
constexpr int kBitsIn6[64] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 1, 2, 2, 3, 2, 3,
                              3, 4, 2, 3, 3, 4, 3, 4, 4, 5, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4,
                              3, 4, 4, 5, 2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6};

// How many of the distances 1..6 (near) and 7..12 (far) in reach bits are set.
constexpr int nearCount(unsigned bits) { return kBitsIn6[bits & 0x3fu]; }
constexpr int farCount(unsigned bits) { return kBitsIn6[(bits >> 6) & 0x3fu]; }

// The seat has a coin in its yard whose start cell lies 1..6 cells behind `cell`.
inline bool yardReaches(const Walkers& w, int seat, int cell) {
  const int fromStart = (cell - startPosition(seat) + kTrackLength) % kTrackLength;
  return w.inYard && fromStart >= 1 && fromStart <= 6;
}

}  // namespace ludo
