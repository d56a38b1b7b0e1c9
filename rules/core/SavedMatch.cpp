// SavedMatch: the text codec and the invariants of a saved match. Depends on SavedMatch.h.
#include "rules/core/SavedMatch.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace ludo {

namespace {

// Turns a match into one line of labelled words and back. Encoding writes the fields in a fixed
// order and decoding walks the same order with a word cursor, so the two must change together.
// Decoding fills a local copy, recounts the finished seats, runs the playability check and only
// then hands the result over. That check reads the struct alone, so it can also judge a state that
// did not come from a text.
const char* const kMagic = "ludo-match";

// The text's words, each read once, in order.
class Words {
 public:
  explicit Words(const std::string& text) {
    std::istringstream in(text);
    std::string w;
    while (in >> w) words_.push_back(w);
  }
  bool label(const char* expected) { return next() == expected; }
  // The whole word must be the number: "4x" stops strtol before the word's end and is refused.
  // `out` is written only on success.
  bool integer(long lo, long hi, long& out) {
    const std::string w = next();
    if (w.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an older error would refuse a good
    // word.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
  }
  bool integer(int lo, int hi, int& out) {
    long v = 0;
    if (!integer(static_cast<long>(lo), static_cast<long>(hi), v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  bool flag(bool& out) {
    int v = 0;
    if (!integer(0, 1, v)) return false;
    out = v == 1;
    return true;
  }
  bool number(float& out) {
    const std::string w = next();
    if (w.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // strtod also accepts "inf" and "nan"; isfinite turns them away.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
  }
  // Past the last word this gives an empty string, which matches no label and no number, so a
  // short text fails cleanly.
  std::string next() { return at_ < words_.size() ? words_[at_++] : std::string(); }
  bool atEnd() const { return at_ == words_.size(); }

 private:
  std::vector<std::string> words_;
  std::size_t at_ = 0;
};

bool fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// Track positions run on from the seat's own start without wrapping, 52 of them, so the check
// needs the seat as well as the number.
bool validPosition(int seat, int pos) {
  const int s = startPosition(seat);
  return pos == kYardPosition || (pos >= s && pos <= s + 51) ||
         (pos >= kHomeColumnFirst && pos <= kHomePosition);
}

}  // namespace

// coinMovable, coinAnyMoving, gameOver and noPlayerWin get no words, so a state taken in the
// middle of a roll would lose that fact.
std::string encodeSavedMatch(const SavedMatch& saved) {
  const MatchState& st = saved.state;
  std::ostringstream out;
  out << kMagic << ' ' << kSavedMatchVersion << " modes";
  for (int m : st.playerMode) out << ' ' << m;
  out << " rules ";
  for (bool on : saved.rules.gameRule) out << (on ? '1' : '0');
  char speed[32];
  // Nine significant digits bring a float back exactly: 0.4f is written as 0.400000006 and reads
  // back as 0.4f.
  std::snprintf(speed, sizeof speed, "%.9g", static_cast<double>(saved.speed));
  out << " coins " << saved.rules.coinCount << " start " << saved.rules.startValue << " board "
      << saved.board << " speed " << speed << " pos";
  for (const auto& seat : st.coinPosition)
    for (int p : seat) out << ' ' << p;
  out << " killed";
  for (bool k : st.hasKilled) out << ' ' << (k ? 1 : 0);
  out << " won";
  for (bool w : st.isPlayerWin) out << ' ' << (w ? 1 : 0);
  out << " order";
  for (int s : st.winnerKingNo) out << ' ' << s;
  out << " turn " << st.curTurnPlayer << " dice " << st.dicePoint << " last " << st.lastDicePoint
      << " same " << st.NoSamePoint << " samecoin " << st.sameCoinCount << " lastcoin "
      << st.lastMovedCoin << " pass " << (st.passTurn ? 1 : 0) << " passes " << saved.passes
      << " rand " << saved.random[0] << ' ' << saved.random[1] << ' ' << saved.random[2];
  return out.str();
}

bool decodeSavedMatch(const std::string& text, SavedMatch& out, std::string* why) {
  Words w(text);
  if (!w.label(kMagic)) return fail(why, "not a saved match");
  int version = 0;
  if (!w.integer(0, 1000000, version)) return fail(why, "no version");
  if (version != kSavedMatchVersion) {
    return fail(
        why, "version " + std::to_string(version) + ", not " + std::to_string(kSavedMatchVersion));
  }
  SavedMatch s;
  MatchState& st = s.state;
  // Once `ok` is false the && chain reads no further words, so the remaining loops run idle and
  // one shared reason is given below.
  bool ok = w.label("modes");
  for (int& m : st.playerMode) ok = ok && w.integer(kModeHuman, kModeEmpty, m);
  ok = ok && w.label("rules");
  const std::string bits = ok ? w.next() : std::string();
  // The 4 and 1 only satisfy parse's range check. parse replaces all of s.rules, so the real coin
  // count and start value must be read after it.
  ok = ok && RuleSettings::parse(bits.c_str(), 4, 1, s.rules);
  ok = ok && w.label("coins") && w.integer(2, 4, s.rules.coinCount);
  ok = ok && w.label("start") && w.integer(1, 6, s.rules.startValue);
  ok = ok && w.label("board") && w.integer(0, 1, s.board);
  ok = ok && w.label("speed") && w.number(s.speed);
  ok = ok && w.label("pos");
  for (auto& seat : st.coinPosition)
    for (int& p : seat) ok = ok && w.integer(-1, kHomePosition, p);
  ok = ok && w.label("killed");
  for (bool& k : st.hasKilled) ok = ok && w.flag(k);
  ok = ok && w.label("won");
  for (bool& won : st.isPlayerWin) ok = ok && w.flag(won);
  ok = ok && w.label("order");
  for (int& seat : st.winnerKingNo) ok = ok && w.integer(-1, kSeats - 1, seat);
  ok = ok && w.label("turn") && w.integer(0, kSeats - 1, st.curTurnPlayer);
  ok = ok && w.label("dice") && w.integer(1, 6, st.dicePoint);
  ok = ok && w.label("last") && w.integer(0, 6, st.lastDicePoint);
  ok = ok && w.label("same") && w.integer(0, 3, st.NoSamePoint);
  ok = ok && w.label("samecoin") && w.integer(0, 3, st.sameCoinCount);
  ok = ok && w.label("lastcoin") && w.integer(0, kMaxCoins - 1, st.lastMovedCoin);
  ok = ok && w.label("pass") && w.flag(st.passTurn);
  ok = ok && w.label("passes") && w.integer(0L, 1000000000L, s.passes);
  ok = ok && w.label("rand");
  for (unsigned short& r : s.random) {
    int v = 0;
    ok = ok && w.integer(0, 65535, v);
    r = static_cast<unsigned short>(v);
  }
  if (!ok || !w.atEnd()) return fail(why, "does not read as a saved match");
  // Derived from the won flags rather than stored, so the text cannot contradict itself here.
  st.noPlayerWin = 0;
  for (bool won : st.isPlayerWin) st.noPlayerWin += won ? 1 : 0;
  if (!savedMatchIsPlayable(s, why)) return false;
  out = s;
  return true;
}

bool savedMatchIsPlayable(const SavedMatch& s, std::string* why) {
  const MatchState& st = s.state;
  const int coins = s.rules.coinCount;
  if (!s.rules.isValid()) return fail(why, "coins or start value out of range");
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused; the
  // 1e-4 allows for float rounding at the ends.
  if (!(s.speed >= 0.28f - 1e-4f && s.speed <= 0.84f + 1e-4f)) return fail(why, "speed");
  if (s.board < 0 || s.board > 1) return fail(why, "board");
  int playing = 0;
  int finished = 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    const int mode = st.playerMode[seat];
    if (mode < kModeHuman || mode > kModeEmpty) return fail(why, "seat mode");
    if (mode != kModeEmpty) ++playing;
    bool allHome = true;
    for (int c = 0; c < kMaxCoins; ++c) {
      const int pos = st.coinPosition[seat][c];
      if (st.coinMovable[seat][c]) return fail(why, "a coin marked movable");
      // Unused slots must rest in the yard, and skipping them keeps them out of allHome: with two
      // coins per seat, only slots 0 and 1 decide a finish.
      if (c >= coins || mode == kModeEmpty) {
        if (pos != kYardPosition) return fail(why, "a coin out that is not in the match");
        continue;
      }
      if (!validPosition(seat, pos)) return fail(why, "a position out of range");
      allHome = allHome && pos == kHomePosition;
    }
    // On an empty seat every coin is skipped and allHome stays true, so the mode must be tested
    // too.
    const bool won = mode != kModeEmpty && allHome;
    if (st.isPlayerWin[seat] != won) return fail(why, "a finish that does not match the coins");
    if (won) ++finished;
  }
  if (playing < 2) return fail(why, "fewer than two seats in play");
  // The match ends when one playing seat is left: with three playing, one finished goes on (2 <
  // 3), two finished is over (3 >= 3).
  if (finished + 1 >= playing || st.gameOver) return fail(why, "the match is over");
  // The order: the finished seats, each once, then -1.
  bool seen[kSeats] = {};
  for (int k = 0; k < kSeats; ++k) {
    const int seat = st.winnerKingNo[k];
    // With seats 0 and 2 finished, "2 0 -1 -1" passes, while "2 2 -1 -1" fails on `seen`.
    if (k < finished) {
      if (seat < 0 || seen[seat] || !st.isPlayerWin[seat]) return fail(why, "finishing order");
      seen[seat] = true;
    } else if (seat != -1) {
      return fail(why, "finishing order");
    }
  }
  if (st.noPlayerWin != finished) return fail(why, "finishing order");
  const int turn = st.curTurnPlayer;
  // The range tests come first because the later ones index by seat.
  if (turn < 0 || turn >= kSeats || !st.isPlaying(turn) || st.isPlayerWin[turn]) {
    return fail(why, "the turn is on a seat that does not roll");
  }
  if (st.lastMovedCoin >= coins) return fail(why, "last moved coin");
  if (st.coinAnyMoving) return fail(why, "a roll in progress");
  return true;
}

}  // namespace ludo
