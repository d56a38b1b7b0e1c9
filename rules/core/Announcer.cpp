// Announcer: see Announcer.h.
#include "rules/core/Announcer.h"

#include <utility>

#include "rules/core/MovePlan.h"
#include "rules/core/Positions.h"

namespace ludo {

namespace {

// Coins are indexed from 0 but spoken from 1, so seat 2 with coin 0 gives "Yellow coin 1".
std::string coinName(int seat, int coin) {
  return Announcer::seatColour(seat) + " coin " + std::to_string(coin + 1);
}

// "Green coin 2", "Green coin 2 and Blue coin 1", ...
std::string listOf(const Captures& captured) {
  std::string out;
  for (int i = 0; i < captured.count; ++i) {
    // Only the last entry is joined by "and": three captures read "A, B and C", two read "A and
    // B".
    if (i > 0) out += i + 1 == captured.count ? " and " : ", ";
    out += coinName(captured.coin[i].seat, captured.coin[i].coin);
  }
  return out;
}

}  // namespace

Announcer::Announcer(Say say, std::array<std::string, kSeats> names)
    : say_(std::move(say)), names_(std::move(names)) {}

std::string Announcer::seatColour(int seat) {
  static const char* const colours[kSeats] = {"Red", "Green", "Yellow", "Blue"};
  return seat >= 0 && seat < kSeats ? colours[seat] : "Nobody";
}

// The tests run from special to general: a negative position is the yard, and the home cell must
// be caught before the column test, which it would also pass.
std::string Announcer::where(int seat, int position) {
  if (position < 0) return "the yard";
  if (position >= kHomePosition) return "home";
  // Column positions start at 100, so 100 reads "home column 1" and 104 reads "home column 5".
  if (position >= kHomeColumnFirst) return "home column " + std::to_string(position - 99);
  // Seat s starts on cell 13 * s. In C++ the remainder of a negative number is negative, hence the
  // added 52 and second remainder. Seat 3 on cell 5: 5 - 39 = -34, then 18, so "square 19".
  const int square = ((position - 13 * seat) % 52 + 52) % 52 + 1;
  return "square " + std::to_string(square);
}

std::string Announcer::ordinal(int place) {
  static const char* const words[] = {"first", "second", "third", "fourth"};
  return place >= 1 && place <= 4 ? words[place - 1] : std::to_string(place) + "th";
}

std::string Announcer::seatName(int seat) const {
  std::string colour = seatColour(seat);
  // The range tests must come before the lookup, since an out-of-range seat would index past
  // names_. Such a seat is called "Nobody".
  if (seat < 0 || seat >= kSeats || names_[static_cast<size_t>(seat)].empty()) return colour;
  return colour + ", " + names_[static_cast<size_t>(seat)];
}

void Announcer::onStart(const MatchState& state, const RuleSettings& rules) {
  // Later events carry only changes, so this copy is the base that onMove, onPenalty and onFinish
  // keep up to date.
  state_ = state;
  rules_ = rules;
  started_ = true;
  std::string players;
  int count = 0;
  for (int s = 0; s < kSeats; ++s) {
    if (!state.isPlaying(s)) continue;
    // The separator depends on the seats already listed, not on s, so an empty seat 0 leaves no
    // stray "; " at the front.
    players +=
        (count++ > 0 ? "; " : "") + seatName(s) + (state.isHuman(s) ? ", human" : ", computer");
  }
  say_("The match begins with " + std::to_string(rules.coinCount) + " coins each: " + players +
       ".");
}

void Announcer::onTurn(int seat) {
  // The die only stays with a seat for another roll: every other pass goes to another seat.
  if (seat == state_.curTurnPlayer) {
    say_(seatColour(seat) + " rolls again.");
  } else {
    const bool named = seat >= 0 && seat < kSeats && !names_[static_cast<size_t>(seat)].empty();
    say_(seatColour(seat) + "'s turn" + (named ? ", " + names_[static_cast<size_t>(seat)] : "") +
         ".");
  }
  // Stored after the comparison above; set any earlier, every turn would be told as "rolls again".
  state_.curTurnPlayer = seat;
}

void Announcer::onRoll(int seat, int roll) {
  state_.curTurnPlayer = seat;
  state_.dicePoint = roll;
  say_(seatColour(seat) + " rolls " + std::to_string(roll) + ".");
}

void Announcer::onResolve(int seat, int roll, const MovableCoins& movable) {
  if (movable.count == 0) {
    say_("No coin can move.");
    return;
  }
  // One coin moves at once, and a computer chooses at once: the move says where.
  if (movable.count == 1 || !state_.isHuman(seat)) return;
  // planMove is handed no roll of its own, so the seat and the die have to be in state_ before the
  // loop plans each coin.
  state_.curTurnPlayer = seat;
  state_.dicePoint = roll;
  std::string options;
  for (int i = 0; i < movable.count; ++i) {
    const int c = movable.coin[i];
    if (!started_ || c < 0 || c >= kMaxCoins) continue;
    const MovePlan plan = planMove(state_, rules_, seat, c);
    // A negative plan.from means the coin leaves the yard: "coin 2 out onto square 1" rather than
    // "coin 2 to square 9".
    options += (i > 0 ? "; " : "") + std::string("coin ") + std::to_string(c + 1) +
               (plan.from < 0 ? " out onto " : " to ") + where(seat, plan.to);
    if (plan.captured.count > 0) options += ", capturing " + listOf(plan.captured);
  }
  say_("Choose a coin: " + options + ".");
}

void Announcer::onMove(int seat, int coin, int from, int to, const Captures& captured) {
  std::string s = coinName(seat, coin);
  if (from < 0) {
    s += " comes out onto " + where(seat, to) + ".";
  } else if (to >= kHomePosition) {
    s += " reaches home.";
  } else {
    s += " moves to " + where(seat, to) + ".";
  }
  if (captured.count > 0) s += " It captures " + listOf(captured) + ".";
  say_(s);
  if (seat >= 0 && seat < kSeats && coin >= 0 && coin < kMaxCoins) {
    // The copy must follow each move, or the landings and captures offered by the next onResolve
    // would be worked out from old positions. Captured coins go back to -1, the yard.
    state_.coinPosition[seat][coin] = to;
    for (int i = 0; i < captured.count; ++i) {
      const SeatCoin& k = captured.coin[i];
      if (k.seat >= 0 && k.seat < kSeats && k.coin >= 0 && k.coin < kMaxCoins)
        state_.coinPosition[k.seat][k.coin] = -1;
    }
    if (captured.count > 0) state_.hasKilled[seat] = true;
  }
}

void Announcer::onPenalty(int seat, int coin, int from) {
  (void)from;
  say_(coinName(seat, coin) + " goes back to the yard.");
  if (seat >= 0 && seat < kSeats && coin >= 0 && coin < kMaxCoins)
    state_.coinPosition[seat][coin] = -1;
}

void Announcer::onFinish(int seat, int place) {
  if (seat >= 0 && seat < kSeats) state_.isPlayerWin[seat] = true;
  say_(seatName(seat) + " finishes " + ordinal(place) + ".");
}

void Announcer::onEnd(const FinishingOrder& order) {
  std::string s = "The match is over.";
  for (int k = 0; k < order.count; ++k) {
    std::string place = ordinal(k + 1);
    // The words from ordinal begin with a lower-case letter, and at most 4 places exist, so
    // shifting the first character turns "first" into "First".
    place[0] = static_cast<char>(place[0] - 'a' + 'A');
    s += " " + place + ": " + seatName(order.seat[k]) + ".";
  }
  say_(s);
}

}  // namespace ludo
