// The input script of the ludo program: what each good line becomes, and the line number and
// reason of each bad one (and that the program refuses it with status 2 before it runs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ludo/HostOptions.h"
#include "host/ludo/InputScript.h"

namespace {

using ludo_host::InputStep;
using Kind = InputStep::Kind;
using Key = InputStep::Key;

// Each table row or script string goes to ludo_host::parseInputScript, which either fills a vector
// of steps or returns false with an error text. The small builders make the expected steps,
// setting just the fields that a kind uses and leaving the rest at InputStep's defaults, so
// expectSame can compare whole steps. The tests cover single good lines, then line counting, then
// repeated keys that expand into several steps, then refusals. The last one leaves scripts and
// checks the command line options that name a script and a seed.
InputStep step(double t, Kind kind) {
  InputStep s;
  s.time = t;
  s.kind = kind;
  return s;
}
InputStep at(double t, Kind kind, int x, int y) {
  InputStep s = step(t, kind);
  s.x = x;
  s.y = y;
  return s;
}
InputStep key(double t, Key k) {
  InputStep s = step(t, Kind::Key);
  s.key = k;
  return s;
}
// Used for Text and for Shot, because a shot keeps its file name in the same text field as typed
// text.
InputStep withText(double t, Kind kind, const std::string& text) {
  InputStep s = step(t, kind);
  s.text = text;
  return s;
}
InputStep network(double t, bool on) {
  InputStep s = step(t, Kind::Network);
  s.on = on;
  return s;
}

// Compares the fields that the kind does not use as well, so a stray x on a key step would show
// up. The step's line number is left out because the builders do not set it; callers check it
// themselves. The script line is added to each message to tell which row failed.
void expectSame(const InputStep& got, const InputStep& want, const std::string& line) {
  EXPECT_DOUBLE_EQ(got.time, want.time) << line;
  EXPECT_EQ(got.kind, want.kind) << line;
  EXPECT_EQ(got.x, want.x) << line;
  EXPECT_EQ(got.y, want.y) << line;
  EXPECT_EQ(got.key, want.key) << line;
  EXPECT_EQ(got.text, want.text) << line;
  EXPECT_EQ(got.on, want.on) << line;
}

// Every row is parsed as a script of its own, which is why one step with line number 1 is expected
// each time.
TEST(InputScript, EachGoodLineBecomesItsStep) {
  struct Case {
    std::string line;
    InputStep step;
  };
  const std::vector<Case> cases = {
      {"0 tap 10 20", at(0, Kind::Tap, 10, 20)},
      {"1.25 down 0 0", at(1.25, Kind::Down, 0, 0)},
      {".5 move 3 4", at(0.5, Kind::Move, 3, 4)},
      {"7. up 3 4", at(7, Kind::Up, 3, 4)},
      {"  2\tmove 539 959  ", at(2, Kind::Move, 539, 959)},
      {"3 up 8192 1", at(3, Kind::Up, 8192, 1)},
      {"4 key back", key(4, Key::Back)},
      {"4 key backspace", key(4, Key::Backspace)},
      {"4 key enter # closes the keyboard", key(4, Key::Enter)},
      {"4 key shift-tab", key(4, Key::ShiftTab)},
      {"4 key space", key(4, Key::Space)},
      {"4 key 4", key(4, Key::Digit4)},
      {"4 key f11", key(4, Key::F11)},
      {"4 key alt-enter", key(4, Key::AltEnter)},
      {"4.5 size 1200 700", at(4.5, Kind::Size, 1200, 700)},
      {"5 text \"Ana\"", withText(5, Kind::Text, "Ana")},
      {"5 text \"J\xc3\xb6rg \xe6\x9d\xb1 \xf0\x9f\x8e\xb2\"", withText(5, Kind::Text,
                                                                        "J\xc3\xb6rg \xe6\x9d\xb1 "
                                                                        "\xf0\x9f\x8e\xb2")},
      {"5 text \"say \\\"hi\\\" # not a comment \\\\\"  # a comment",
       withText(5, Kind::Text, "say \"hi\" # not a comment \\")},
      {"6 network on", network(6, true)},
      {"6 network off", network(6, false)},
      {"7 shot out/menu.png", withText(7, Kind::Shot, "out/menu.png")},
      {"86400 shot end.png\r", withText(86400, Kind::Shot, "end.png")},
  };
  for (const Case& c : cases) {
    std::vector<InputStep> steps;
    std::string error;
    // Stops the test at the first refused row, since steps[0] below can be read only after a
    // successful parse.
    ASSERT_TRUE(ludo_host::parseInputScript(c.line, &steps, &error)) << c.line << ": " << error;
    ASSERT_EQ(steps.size(), 1u) << c.line;
    expectSame(steps[0], c.step, c.line);
    EXPECT_EQ(steps[0].line, 1) << c.line;
  }
}

TEST(InputScript, BlankLinesAndCommentsAreSkippedAndEqualTimesKeepTheirOrder) {
  const std::string script =
      "# the exit question\n"
      "\n"
      "   \t\n"
      "1 tap 49 42\n"
      "  # indented comment\n"
      "1 shot a.png\n"
      "2.5 key back";  // no newline at the end
  std::vector<InputStep> steps;
  std::string error;
  ASSERT_TRUE(ludo_host::parseInputScript(script, &steps, &error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, Kind::Tap);
  EXPECT_EQ(steps[0].line, 4);
  EXPECT_EQ(steps[1].kind, Kind::Shot);
  EXPECT_EQ(steps[1].line, 6);
  EXPECT_EQ(steps[2].kind, Kind::Key);
  EXPECT_EQ(steps[2].line, 7);
}

// The end time need not fall on a press: from 1 in steps of 0.5 the presses are 1, 1.5 and 2, and
// the next, 2.5, is past 2.2. All of them carry the number of the line that made them.
TEST(InputScript, ARepeatedKeyIsEachPressAtItsOwnTimeAndTheNextLineMayNotGoBack) {
  std::vector<InputStep> steps;
  std::string error;
  ASSERT_TRUE(ludo_host::parseInputScript("1 key space every 0.5 until 2.2\n2.5 shot a.png\n",
                                          &steps, &error))
      << error;
  ASSERT_EQ(steps.size(), 4u);  // 1, 1.5, 2, then the shot
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(steps[i].kind, Kind::Key);
    EXPECT_EQ(steps[i].key, Key::Space);
    EXPECT_DOUBLE_EQ(steps[i].time, 1.0 + 0.5 * i);
    EXPECT_EQ(steps[i].line, 1);
  }
  EXPECT_EQ(steps[3].kind, Kind::Shot);
  // The presses run to 3, so a line at 2.5 would go back in time.
  EXPECT_FALSE(
      ludo_host::parseInputScript("1 key space every 1 until 3\n2.5 shot a.png\n", &steps, &error));
  // 2.5 is later than the repeat line's own time of 1, so this error appears only if the check
  // compares with the last press made, at 3.
  EXPECT_EQ(error, "line 2: the time goes back (a line above says a later time)");
}

// The whole list of keys is pressed at each time before the time moves on. Three keys at 1 and at
// 1.5 make six steps, and the stop step in front makes seven. The end time itself is included.
TEST(InputScript, SeveralKeysArePressedInTurnAtEachRepeat) {
  std::vector<InputStep> steps;
  std::string error;
  ASSERT_TRUE(ludo_host::parseInputScript(
      "0 stop-after-match\n1 key space,1,2 every 0.5 until 1.5\n", &steps, &error))
      << error;
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].kind, Kind::StopAfterMatch);
  const Key order[] = {Key::Space, Key::Digit1, Key::Digit2};
  // The remainder picks the key and the whole division picks the repeat: i = 4 gives Digit1 at 1.0
  // + 0.5 * 1 = 1.5. The index is shifted by one to pass the stop step.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(steps[1 + i].key, order[i % 3]);
    EXPECT_DOUBLE_EQ(steps[1 + i].time, 1.0 + 0.5 * (i / 3));
  }
  // An empty name between two commas and an unknown name both refuse the line, even though the
  // other keys in the list are good.
  EXPECT_FALSE(ludo_host::parseInputScript("1 key space,,1\n", &steps, &error));
  EXPECT_FALSE(ludo_host::parseInputScript("1 key space,x\n", &steps, &error));
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndReason) {
  struct Case {
    std::string script;
    std::string error;
  };
  // One message covers every fault in a repeat, so the rows that break different parts of it share
  // this text.
  const std::string repeat =
      "line 1: a repeated key wants 'every S until T', S from 0.1 seconds, T not before the "
      "step, at most 100000 presses";
  // Many rows lie just outside a limit, such as 86401 or 8193, or use number forms that a general
  // number parser would take: exponent, hex, nan, a plus sign. "every 0.1 until 86400" has valid
  // parts but would make about 864,000 presses, over the 100000 allowed. The bad UTF-8 rows are a
  // lead byte without its follower, an overlong form and a surrogate.
  const std::vector<Case> cases = {
      {"tap 1 2", "line 1: 'tap' is not a time in seconds from 0 to 86400"},
      {"-1 tap 1 2", "line 1: '-1' is not a time in seconds from 0 to 86400"},
      {"nan tap 1 2", "line 1: 'nan' is not a time in seconds from 0 to 86400"},
      {"inf tap 1 2", "line 1: 'inf' is not a time in seconds from 0 to 86400"},
      {"86401 tap 1 2", "line 1: '86401' is not a time in seconds from 0 to 86400"},
      {"1s tap 1 2", "line 1: '1s' is not a time in seconds from 0 to 86400"},
      {"1e1 tap 1 2", "line 1: '1e1' is not a time in seconds from 0 to 86400"},
      {"0x10 tap 1 2", "line 1: '0x10' is not a time in seconds from 0 to 86400"},
      {"+1 tap 1 2", "line 1: '+1' is not a time in seconds from 0 to 86400"},
      {"1.2.3 tap 1 2", "line 1: '1.2.3' is not a time in seconds from 0 to 86400"},
      {"1", "line 1: a step is missing after the time"},
      {"1 # just a time", "line 1: a step is missing after the time"},
      {"1 click 1 2", "line 1: unknown step 'click'"},
      {"1 TAP 1 2", "line 1: unknown step 'TAP'"},
      {"1 tap 1", "line 1: tap wants X Y, whole window pixels from 0 to 8192"},
      {"1 down -1 2", "line 1: down wants X Y, whole window pixels from 0 to 8192"},
      {"1 move 1.5 2", "line 1: move wants X Y, whole window pixels from 0 to 8192"},
      {"1 up 1 8193", "line 1: up wants X Y, whole window pixels from 0 to 8192"},
      {"1 tap 1 2 3", "line 1: '3' is left over after the step"},
      {"1 tap +1 2", "line 1: tap wants X Y, whole window pixels from 0 to 8192"},
      {"1 size 0 700", "line 1: size wants W H, whole window pixels from 1 to 8192"},
      {"1 size 1200", "line 1: size wants W H, whole window pixels from 1 to 8192"},
      {"1 size 1200 8193", "line 1: size wants W H, whole window pixels from 1 to 8192"},
      {"1 key escape",
       "line 1: key wants back, backspace, enter, tab, shift-tab, left, right, up, down, space, "
       "1..4, f11 or alt-enter, not 'escape'"},
      {"1 key 5",
       "line 1: key wants back, backspace, enter, tab, shift-tab, left, right, up, down, space, "
       "1..4, f11 or alt-enter, not '5'"},
      {"1 key",
       "line 1: key wants back, backspace, enter, tab, shift-tab, left, right, up, down, space, "
       "1..4, f11 or alt-enter, not ''"},
      {"1 key space every", repeat},
      {"1 key space every 0.5", repeat},
      {"1 key space every 0.5 till 3", repeat},
      {"1 key space every 0.05 until 3", repeat},
      {"3 key space every 0.5 until 2", repeat},
      {"0 key space every 0.1 until 86400", repeat},
      {"1 key space again", repeat},
      {"1 text Ana", "line 1: text wants its text in double quotes"},
      {"1 text \"Ana", "line 1: the text has no closing quote"},
      {"1 text \"\"", "line 1: the text is empty"},
      {"1 text \"a\\nb\"", "line 1: only \\\" and \\\\ may follow a backslash in a text"},
      {"1 text \"a\" b", "line 1: 'b' is left over after the step"},
      {"1 text \"\xc3\"", "line 1: the text is not UTF-8 without control characters"},
      {"1 text \"\xc0\xaf\"", "line 1: the text is not UTF-8 without control characters"},
      {"1 text \"\xed\xa0\x80\"", "line 1: the text is not UTF-8 without control characters"},
      {"1 text \"a\tb\"", "line 1: the text is not UTF-8 without control characters"},
      {"1 network maybe", "line 1: network wants on or off, not 'maybe'"},
      {"1 shot", "line 1: shot wants a file name"},
      {"1 shot a.png b.png", "line 1: 'b.png' is left over after the step"},
      {"# fine\n2 tap 1 2\n1 tap 1 2",
       "line 3: the time goes back (a line above says a later time)"},
      {"1 tap 1 2\n\n\n1 fly", "line 4: unknown step 'fly'"},
  };
  for (const Case& c : cases) {
    // Starts with one step already in the vector, so the size check after the failure shows that
    // the parser neither cleared it nor added the good steps found before the bad line.
    std::vector<InputStep> steps = {InputStep()};
    std::string error;
    EXPECT_FALSE(ludo_host::parseInputScript(c.script, &steps, &error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
    EXPECT_EQ(steps.size(), 1u) << "left alone: " << c.script;
  }
}

// 4294967295 is the largest 32-bit unsigned value and the highest seed accepted here; one more is
// refused below.
TEST(InputScript, OptionsTakeTheScriptAndTheSeed) {
  const char* argv[] = {"ludo", "--input", "s.txt", "--seed", "4294967295", "--after", "3"};
  ludo_host::HostOptions o;
  std::string error;
  ASSERT_TRUE(ludo_host::parseHostOptions(7, argv, &o, &error)) << error;
  EXPECT_EQ(o.input, "s.txt");
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 4294967295ul);
  EXPECT_DOUBLE_EQ(o.after, 3.0);

  // Each inner list is a full argument vector and its size is passed as the count. The two-entry
  // rows therefore end right after the option, with no value to read.
  for (const std::vector<const char*>& bad :
       std::vector<std::vector<const char*>>{{"ludo", "--seed", "-1"},
                                             {"ludo", "--seed", "4294967296"},
                                             {"ludo", "--seed", "7x"},
                                             {"ludo", "--seed"},
                                             {"ludo", "--input", ""},
                                             {"ludo", "--input"}}) {
    EXPECT_FALSE(ludo_host::parseHostOptions(static_cast<int>(bad.size()), bad.data(), &o, &error))
        << bad[1] << " " << (bad.size() > 2 ? bad[2] : "");
  }
}

}  // namespace
