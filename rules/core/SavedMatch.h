// SavedMatch: a local match as one versioned text, and the checks a text must pass to be played.
//
// The text holds the match's configuration (seat modes, the nine rules, coins per seat, start
// value, board, speed), the whole MatchState at the start of a turn (positions, capture marks,
// finishing order, the turn, the die and the counters of equal rolls), how many times the die
// has passed so far, and the random generator's 48-bit state, so a resumed match rolls and
// chooses exactly as the uninterrupted one. One line of words and numbers:
//   ludo-match 1 modes 1 1 1 0 rules 101101110 coins 4 start 1 board 0 speed 0.4
//   pos <16 positions, seat 0 first> killed <4 x 0|1> won <4 x 0|1> order <4 seats or -1>
//   turn S dice D last L same N samecoin K lastcoin C pass 0|1 passes P rand R0 R1 R2
// decodeSavedMatch refuses (with a reason) a text that does not read as exactly that, one of
// another version, and one whose state breaks the rules' own invariants: a seat mode, rule
// count, position or counter out of range, coins beyond the match's count outside their yard,
// an empty seat with a coin out, a finished seat with a coin not home (or the reverse), a
// finishing order that is not exactly the finished seats, a match already over, the turn on a
// seat that does not play or has finished, a coin still marked movable, or fewer than two
// playing seats.
//
// Depends on MatchState, RuleSettings. Usage:
// `std::string t = encodeSavedMatch(s); SavedMatch back; std::string why;
//  if (!decodeSavedMatch(t, back, &why)) ...`
#pragma once

#include <string>

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

constexpr int kSavedMatchVersion = 1;

struct SavedMatch {
  RuleSettings rules;
  int board = 0;
  float speed = 0.4f;
  MatchState state;  // playerMode holds the seat modes; read at the start of a turn
  long passes = 0;   // passes of the die since the match began
  unsigned short random[3] = {0, 0, 0};  // the generator's 48 bits, low word first
};

[[nodiscard]] std::string encodeSavedMatch(const SavedMatch& saved);

// False (and `out` left alone) when the text is not a playable saved match; `why` then says why.
[[nodiscard]] bool decodeSavedMatch(const std::string& text, SavedMatch& out,
                                    std::string* why = nullptr);

// The invariants alone (decodeSavedMatch checks them too); `why` as above.
[[nodiscard]] bool savedMatchIsPlayable(const SavedMatch& saved, std::string* why = nullptr);

}  // namespace ludo
