// A whole match played with the keyboard alone in the real program, from a first start on an
// empty store: Tab and Enter through the main menu, the guest profile (the name typed into the
// name box) and the setup screen (two seats left playing, two coins, the fastest speed, all
// picked with Tab, the arrows and Enter), then Space for every roll and every coin choice until
// the winners list, and Tab, Tab, Enter to go home. No step names a pixel. What --announce
// printed on the way is checked too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "engine/store/SqliteUserStore.h"
#include "tests/support/LudoProgram.h"

namespace {

class KeyScript {
 public:
  // One key a tenth of a second after the last step.
  KeyScript& keys(std::initializer_list<const char*> names) {
    for (const char* k : names) key(k);
    return *this;
  }
  KeyScript& key(const char* name) {
    t_ += 0.1;
    out_ << t_ << " key " << name << "\n";
    return *this;
  }
  KeyScript& text(const char* s) {
    t_ += 0.1;
    out_ << t_ << " text \"" << s << "\"\n";
    return *this;
  }
  KeyScript& shot(const char* file) {
    t_ += 0.1;
    out_ << t_ << " shot " << file << "\n";
    return *this;
  }
  KeyScript& at(double t) {
    t_ = t;
    return *this;
  }
  double now() const { return t_; }
  std::string str() const { return out_.str(); }

 private:
  double t_ = 0;
  std::ostringstream out_;
};

TEST(KeyboardPlay, AWholeMatchFromAFirstStartWithTheKeyboardAlone) {
  if (!ludo_test::haveDisplay()) GTEST_SKIP() << "no display; run under xvfb-run";
  ludo_test::Scratch scratch("e2e-keyboard");
  KeyScript s;
  s.at(2.8).shot("1-menu.png");
  s.keys({"tab", "tab", "enter"});  // the "?" in the top corner first, then Play
  // The guest profile: the two avatar arrows, then the name box and OK.
  s.at(4).keys({"tab", "tab", "tab", "enter"}).text("Ana").keys({"enter", "tab"});
  s.shot("2-guest-ok.png").key("enter");
  // The setup screen: the first two seats to "none" (computer -> none), the speed slider to its
  // fastest, two coins, then from the first element Shift+Tab wraps round to the "?" beside
  // Play, and once more to Play.
  s.at(6).keys({"tab", "enter", "right", "enter"});
  s.keys({"tab", "tab", "tab", "tab", "tab", "right", "right", "down", "down", "left", "left",
          "enter"});
  s.keys({"up", "up", "up", "up", "up", "left"}).shot("3-setup.png");
  s.keys({"shift-tab", "shift-tab", "enter"});
  // The match: Space rolls when the die is the human's and moves the first movable coin. Once
  // the winners list is up it presses nothing (nothing there is focused or a default).
  for (double t = 10; t < 420; t += 0.5) s.at(t).key("space");
  s.shot("4-winners.png").keys({"tab", "tab"}).shot("5-home-focused.png").key("enter");
  s.at(s.now() + 2).shot("6-menu.png");
  ludo_test::writeFile(scratch / "keys.script", s.str());

  std::string out;
  ASSERT_EQ(ludo_test::runLudo(scratch.dir,
                               {"--store", "settings.db", "--size", "540x960", "--seed", "1",
                                "--announce", "--input", "keys.script"},
                               &out, 300),
            0)
      << out;
  // What a listening player heard, in this order among the rest.
  size_t at = 0;
  for (const char* line :
       {"announce: Ludo.",
        "announce: Main menu.",
        "announce: Play, button",
        "announce: Guest profile: type your name and choose an avatar.",
        "announce: Name, text field, empty",
        "announce: OK, button",
        "announce: Game setup.",
        "announce: Seat 1, Red: none, button",
        "announce: Speed 90 percent, slider",
        "announce: 2 coins each, chosen, button",
        "announce: Play, button",
        "announce: Match.",
        "announce: The match begins with 2 coins each: Yellow, CPU, computer; Blue, Human, human.",
        "announce: Blue rolls ",
        "announce: Choose a coin: coin 1 ",
        "announce: Blue coin 1 ",
        "announce: The match is over. First: Yellow, CPU. Second: Blue, Human.",
        "announce: Play again, button",
        "announce: Home, button",
        "announce: Main menu."}) {
    const size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "not heard after offset " << at << ": " << line;
    at = found + 1;
  }
  // The winners list was built with both seats placed, and the way home was taken.
  EXPECT_NE(out.find("winnerKingNo[1] = 3"), std::string::npos) << out;
  EXPECT_NE(out.find("winnerKingNo[0] = 2"), std::string::npos) << out;
  std::unique_ptr<engine::UserStore> store = engine::SqliteUserStore::open(scratch / "settings.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getStringForKey("guestName", ""), "Ana");
  EXPECT_EQ(store->getStringForKey("playerMode1", ""), "2");
  EXPECT_EQ(store->getStringForKey("playerMode2", ""), "2");
  EXPECT_EQ(store->getStringForKey("SpeedBar", ""), "0.28");
  EXPECT_EQ(store->getStringForKey("coinOptions", ""), "2");
  EXPECT_EQ(store->getStringForKey("gameCounter", ""), "1");
  // Home is the main menu as it first looked: the ring went with the match's scene.
  EXPECT_EQ(ludo_test::readFile(scratch / "6-menu.png"),
            ludo_test::readFile(scratch / "1-menu.png"));
  if (const char* keep = std::getenv("LUDO_KEEP_SHOTS")) {
    for (const char* f :
         {"1-menu.png", "2-guest-ok.png", "3-setup.png", "4-winners.png", "5-home-focused.png"})
      std::rename((scratch / f).c_str(), (std::string(keep) + "/keyboard-" + f).c_str());
  }
}

}  // namespace

namespace {

// --speak on a machine without the speech service: the game says why once and plays on. (Where
// the service is installed the test stays away: it must neither speak nor start a service.)
TEST(KeyboardPlay, SpeakWithoutTheSpeechServiceSaysWhyAndPlaysOn) {
  if (!ludo_test::haveDisplay()) GTEST_SKIP() << "no display; run under xvfb-run";
  for (const char* program : {"/usr/bin/speech-dispatcher", "/usr/local/bin/speech-dispatcher"})
    if (access(program, X_OK) == 0) GTEST_SKIP() << "speech-dispatcher is installed here";
  ludo_test::Scratch scratch("e2e-speak");
  ludo_test::writeFile(scratch / "s.script", "0 network off\n3 key tab\n3.5 shot menu.png\n");
  std::string out;
  ASSERT_EQ(ludo_test::runLudo(scratch.dir,
                               {"--store", "settings.db", "--speak", "--input", "s.script"}, &out),
            0)
      << out;
  EXPECT_NE(out.find("speech: "), std::string::npos) << out;
  EXPECT_NE(out.find("nothing is spoken"), std::string::npos) << out;
  EXPECT_EQ(out.find("announce: "), std::string::npos) << out;  // printing is --announce's
  EXPECT_FALSE(ludo_test::readFile(scratch / "menu.png").empty());
}

}  // namespace
