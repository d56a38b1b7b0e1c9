// The saved match's text: a round trip from positions met in real matches, and a table of
// damaged texts, each refused with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using test::rulesWith;

// Encodes the start of every turn of a seeded match and reads it back.
TEST(SavedMatch, EveryTurnOfSeededMatchesReadsBackAsItWas) {
  // The second text switches every rule on, so the round trip also meets positions that the
  // default rules may not produce.
  for (const char* bits : {"101101110", "111111111"}) {
    srand48(11);
    const RuleSettings rules = RuleSettings::fromBits(bits, 3, 2);
    FastMatch fm(rules, {0, 1, 2, 1});
    int checked = 0;
    while (!fm.isOver() && fm.rolls() < 5000) {
      SavedMatch saved;
      saved.rules = rules;
      saved.board = 1;
      saved.speed = 0.28f;
      saved.state = fm.state();
      saved.passes = fm.rolls();
      saved.random[0] = 1;
      // 1 and 65535 stand near the bottom and at the top of a 16-bit word, and the third word
      // changes every turn. The table of damaged texts below refuses 65536.
      saved.random[1] = 65535;
      saved.random[2] = static_cast<unsigned short>(checked);
      SavedMatch back;
      std::string why;
      ASSERT_TRUE(decodeSavedMatch(encodeSavedMatch(saved), back, &why)) << why << "\n"
                                                                         << encodeSavedMatch(saved);
      // Comparing the texts covers whatever the encoder writes, but a field it left out would go
      // unnoticed. The coins and the number of finished seats are therefore also compared
      // directly.
      EXPECT_EQ(encodeSavedMatch(back), encodeSavedMatch(saved));
      EXPECT_EQ(std::memcmp(back.state.coinPosition, saved.state.coinPosition,
                            sizeof saved.state.coinPosition),
                0);
      EXPECT_EQ(back.state.noPlayerWin, saved.state.noPlayerWin);
      EXPECT_FLOAT_EQ(back.speed, 0.28f);
      ++checked;
      // The roll comes after the check, so each saved state is one between rolls.
      ASSERT_TRUE(fm.playRoll(FastMatch::drawDie()));
    }
    // Guards against a match that ends or stalls early and leaves the loop with almost nothing
    // checked.
    EXPECT_GT(checked, 50);
  }
}

std::string goodText() {
  SavedMatch s;
  // Seat 0 is home with all four coins, seats 1 and 2 are playing, and seat 3 is empty. The cases
  // below damage exactly these facts.
  s.state = test::position({0, 1, 1, 2}, 1, {{105, 105, 105, 105}, {20, -1, 100, 64}, {26}});
  // position() sets coins and turn only. The finish has to be recorded in all three places, the
  // seat's flag, the order and the count, to agree with the four coins on 105.
  s.state.isPlayerWin[0] = true;
  s.state.winnerKingNo[0] = 0;
  s.state.noPlayerWin = 1;
  s.random[0] = 4660;
  return encodeSavedMatch(s);
}

// Replaces the word after `label` (and the ones after it, for several) in the good text.
std::string with(const std::string& label, const std::string& words) {
  std::string t = goodText();
  // The spaces on both sides make the label match as a whole word and not as part of a longer one.
  const std::size_t at = t.find(" " + label + " ");
  // A label that is not found leaves the text good, so a case expecting a refusal then fails
  // instead of passing unnoticed.
  if (at == std::string::npos) return t;
  const std::size_t from = at + label.size() + 2;
  std::size_t to = from;
  // One space fewer than words: "3 1 1 2" has three spaces, so four words of the good text are
  // replaced.
  const int count = static_cast<int>(std::count(words.begin(), words.end(), ' ')) + 1;
  for (int i = 0; i < count; ++i) {
    // The first pass finds the space that ends the first word. Later passes start one past the
    // last space found, or they would find the same one again.
    to = t.find(' ', to + (i ? 1 : 0));
    if (to == std::string::npos) to = t.size();
  }
  return t.substr(0, from) + words + t.substr(to);
}

std::string replaced(const std::string& from, const std::string& to) {
  std::string t = goodText();
  const std::size_t at = t.find(from);
  return at == std::string::npos ? t : t.replace(at, from.size(), to);
}

TEST(SavedMatch, DamagedTextsAreRefusedWithTheirReason) {
  SavedMatch ok;
  ASSERT_TRUE(decodeSavedMatch(goodText(), ok)) << goodText();
  struct Damaged {
    const char* what;
    // The whole text handed to the decoder, mostly the good text with one thing changed.
    std::string text;
    // A part of the expected message, not all of it. An empty reason marks a text that must be
    // read.
    const char* reason;
  };
  const std::string good = goodText();
  // "ludo-match 1" takes up twelve characters, hence substr(12). Positions run four per seat: the
  // fifth word puts seat 1's first coin on 5, before its start on 13, and the thirteenth brings
  // out a coin of empty seat 3.
  const Damaged cases[] = {
      {"empty", "", "not a saved match"},
      {"another program's text", "gameRule1true", "not a saved match"},
      {"another version", "ludo-match 2" + good.substr(12), "version 2"},
      {"no version", "ludo-match", "no version"},
      {"cut short", good.substr(0, good.size() / 2), "does not read"},
      {"a word too many", good + " 7", "does not read"},
      {"a label changed", replaced(" pos ", " psn "), "does not read"},
      {"a number that is not one", with("dice", "x"), "does not read"},
      {"a die face of 7", with("dice", "7"), "does not read"},
      {"a seat mode of 3", with("modes", "3 1 1 2"), "does not read"},
      {"a rule text too short", with("rules", "10110111"), "does not read"},
      {"five coins", with("coins", "5"), "does not read"},
      {"a speed out of range", with("speed", "0.9"), "speed"},
      {"a speed that is no number", with("speed", "nan"), "does not read"},
      {"a random word past 16 bits", with("rand", "65536 0 0"), "does not read"},
      {"a position off the seat's track", with("pos", "105 105 105 105 5"), "out of range"},
      {"a coin out for an empty seat", with("pos", "105 105 105 105 20 -1 100 64 26 -1 -1 -1 30"),
       "not in the match"},
      {"one coin short of the seat's finish", with("pos", "105 105 105 104"), "finish"},
      {"a finish nobody recorded", with("won", "0 0 0 0"), "finish"},
      {"an order naming an unfinished seat", with("order", "1 -1 -1 -1"), "finishing order"},
      {"an order with a second place", with("order", "0 2 -1 -1"), "finishing order"},
      {"the turn on the finished seat", with("turn", "0"), "turn"},
      {"the turn on the empty seat", with("turn", "3"), "turn"},
      {"a last moved coin of the match", with("lastcoin", "3"), ""},
  };
  for (const Damaged& d : cases) {
    SCOPED_TRACE(d.what);
    // The output starts as a known good match, so anything a refused text writes into it shows in
    // the last check.
    SavedMatch out = ok;
    std::string why;
    const bool read = decodeSavedMatch(d.text, out, &why);
    if (std::string(d.reason).empty()) {
      EXPECT_TRUE(read) << why;  // 4 coins: coin 3 is a coin of the match
      continue;
    }
    EXPECT_FALSE(read) << d.text;
    EXPECT_NE(why.find(d.reason), std::string::npos) << why;
    EXPECT_EQ(encodeSavedMatch(out), encodeSavedMatch(ok)) << "a refusal leaves the output alone";
  }
}

TEST(SavedMatch, AMatchThatIsOverOrHasOneSeatIsNotPlayable) {
  SavedMatch s;
  s.state = test::position({0, 2, 2, 2}, 0, {{10}});
  std::string why;
  EXPECT_FALSE(savedMatchIsPlayable(s, &why));
  EXPECT_NE(why.find("two seats"), std::string::npos) << why;
  // Two seats take part and seat 1 has finished, which leaves seat 0 with no opponent.
  s.state = test::position({0, 1, 2, 2}, 0, {{10}, {105, 105, 105, 105}});
  s.state.isPlayerWin[1] = true;
  s.state.winnerKingNo[0] = 1;
  s.state.noPlayerWin = 1;
  EXPECT_FALSE(savedMatchIsPlayable(s, &why));
  EXPECT_NE(why.find("over"), std::string::npos) << why;
  s.state = test::position({0, 1, 2, 2}, 0, {{10}});
  // A movable mark belongs to a roll whose choice is still open, and a saved match has to stand at
  // the start of a turn.
  s.state.coinMovable[0][0] = true;
  EXPECT_FALSE(savedMatchIsPlayable(s, &why));
  EXPECT_NE(why.find("movable"), std::string::npos) << why;
}

}  // namespace
}  // namespace ludo
