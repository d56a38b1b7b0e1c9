// StateHash: FNV-1a over the match state's fields. Depends on StateHash.h.
#include "rules/core/StateHash.h"

namespace ludo {

namespace {

// Feeds a match state field by field into a running 64-bit hash. The order of the add calls is
// part of the result, so copies that compare hashes must add the same fields in the same order.
class Fnv {
 public:
  void add(std::int32_t v) {
    // Unsigned, so the shifts are well defined for negatives: -1 goes in as four 0xff bytes, 6 as
    // 6, 0, 0, 0.
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) {
      h_ ^= (u >> (8 * b)) & 0xffu;
      h_ *= 0x100000001b3ull;
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t stateHash(const MatchState& st, bool choosing) {
  Fnv f;
  for (int s = 0; s < kSeats; ++s) {
    f.add(st.playerMode[s]);
    for (int c = 0; c < kMaxCoins; ++c) {
      f.add(st.coinPosition[s][c]);
      f.add(st.coinMovable[s][c] ? 1 : 0);
    }
    f.add(st.hasKilled[s] ? 1 : 0);
    f.add(st.isPlayerWin[s] ? 1 : 0);
    f.add(st.winnerKingNo[s]);
  }
  f.add(st.curTurnPlayer);
  f.add(st.dicePoint);
  f.add(st.lastDicePoint);
  f.add(st.NoSamePoint);
  f.add(st.sameCoinCount);
  f.add(st.lastMovedCoin);
  f.add(st.passTurn ? 1 : 0);
  f.add(st.coinAnyMoving ? 1 : 0);
  f.add(st.gameOver ? 1 : 0);
  f.add(st.noPlayerWin);
  f.add(choosing ? 1 : 0);
  return f.value();
}

}  // namespace ludo
