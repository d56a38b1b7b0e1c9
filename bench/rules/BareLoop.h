// BareLoop: the floor under any Ludo engine, a roll-and-move loop with nothing else in it.
//
// Four seats of four coins, the game's die (one lrand48 draw a roll), a 6 brings a coin out
// and rolls again, a coin walks 51 track cells and 6 home column cells and needs the exact
// roll for home, a landing on a cell other than a start or star cell sends the coins of other
// seats there to their yards, and the first coin that can move moves. No rule switches, no
// observer, no choice worth the name: what the rule core does beyond this is the cost of the
// game's own rules. The benchmarks that quote a ratio to this loop run it in the same program
// on the same core, so the ratio is taken within one run.
//
// Depends on <cstdlib> lrand48. Usage: `srand48(1); long rolls = ludo::bench::bareMatch();`
#pragma once

#include <cstdlib>

namespace ludo {
namespace bench {

// Plays one match until three seats are home; returns the rolls made.
inline long bareMatch() {
  constexpr int kYard = -1, kLastTrack = 50, kHome = 57;
  int pos[4][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
  int homeCount[4] = {};
  int finished = 0, seat = 0;
  long rolls = 0;
  while (finished < 3) {
    const int roll = 1 + static_cast<int>(lrand48() % 6);
    ++rolls;
    int coin = -1, to = 0;
    for (int c = 0; c < 4 && coin < 0; ++c) {
      const int p = pos[seat][c];
      if (p == kYard && roll == 6) {
        coin = c;
        to = 0;
      } else if (p != kYard && p + roll <= kHome) {
        coin = c;
        to = p + roll;
      }
    }
    if (coin >= 0) {
      pos[seat][coin] = to;
      if (to <= kLastTrack) {
        const int cell = (to + 13 * seat) % 52;
        if (cell % 13 != 0 && cell % 13 != 8) {
          for (int q = 0; q < 4; ++q) {
            if (q == seat) continue;
            for (int k = 0; k < 4; ++k) {
              const int qp = pos[q][k];
              if (qp != kYard && qp <= kLastTrack && (qp + 13 * q) % 52 == cell) pos[q][k] = kYard;
            }
          }
        }
      } else if (to == kHome && ++homeCount[seat] == 4) {
        ++finished;
      }
    }
    if (roll != 6 || homeCount[seat] == 4) {
      do seat = (seat + 1) % 4;
      while (homeCount[seat] == 4);
    }
  }
  return rolls;
}

}  // namespace bench
}  // namespace ludo
