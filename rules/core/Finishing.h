// Finishing: a seat's finish, its place, and the end of the match.
//
// A seat finishes when all its coins are home; seats take places 1, 2, 3 in the order they
// finish, and the match is over as soon as one playing seat is left unfinished: that seat takes
// the last place. A finished seat passes the turn (passTurn is set).
//
// Depends on MatchState, RuleSettings, MatchObserver.
// Usage: `FinishResult f = checkSeatFinish(st, rules, seat, obs);`
#pragma once

#include "rules/core/CoinLists.h"
#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

struct FinishResult {
  bool finished = false;   // the seat has all its coins home
  int place = 0;           // 1-based place it took, 0 if it has not finished
  bool matchOver = false;  // this finish settled the match
};

// Seats that are human or computer (2..4 in any match the setup screen allows).
[[nodiscard]] int countPlayingSeats(const MatchState& st);

// Called when one of the seat's coins reaches home. Reports onFinish, then onEnd.
FinishResult checkSeatFinish(MatchState& st, const RuleSettings& rules, int seat,
                             MatchObserver* obs = nullptr);

// winnerKingNo as a list (the decided places only).
[[nodiscard]] FinishingOrder finishingOrder(const MatchState& st);

}  // namespace ludo
