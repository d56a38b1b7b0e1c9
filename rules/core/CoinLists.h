// CoinLists: the small fixed-size lists the rule functions hand back and report.
//
// No allocation: a seat has at most 4 coins, a landing can capture at most the 12 coins of the
// three other seats, a finishing order has at most 4 seats.
//
// Depends on nothing. Usage: `for (int i = 0; i < plan.captured.count; ++i) ...`
#pragma once

namespace ludo {

struct SeatCoin {
  int seat;
  int coin;
};

// Coin indices of one seat, in index order.
struct MovableCoins {
  int count = 0;
  int coin[4] = {};
};

// Entries from `count` on are left unset: a landing is worked out for every move, and clearing
// twelve entries each time would cost more than finding the captures.
struct Captures {
  int count = 0;
  SeatCoin coin[12];
};

// Seats by place: seat[k] took place k + 1.
struct FinishingOrder {
  int count = 0;
  int seat[4] = {-1, -1, -1, -1};
};

}  // namespace ludo
