// The ludo program played by an input script under a virtual X server: the same seed, store and
// script give byte-identical pictures; a tap on the match's back button brings up the exit
// question and the back key takes it away; the network step answers the main menu's check; a
// bad script or an unwritable shot is an error.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/ludo/InputScript.h"
#include "tests/support/LudoProgram.h"
#include "tests/support/PngPixels.h"

namespace {

using ludo_test::haveDisplay;
using ludo_test::readFile;
using ludo_test::runLudo;
using ludo_test::writeFile;

struct Scratch : ludo_test::Scratch {
  Scratch() : ludo_test::Scratch("script-test") {}
};

// Pixels of the exit question's purple panel inside the middle of the board (the window is
// 540 x 960; the question sits over the middle of the board), every other pixel each way.
int purplePixels(const std::string& png) {
  return ludo_test::countPixels(png, {100, 380, 440, 580, 2}, [](const uint8_t* q) {
    return q[2] > 110 && q[2] > q[0] + 30 && q[1] + 40 < q[0];
  });
}

// Into a match with the stored (default) setup; the human seat's die comes up at 22 s with
// seed 7; one roll; two pictures.
const char* kRollScript =
    "0 network off\n"
    "22 tap 121 626   # the die in the human's yard\n"
    "22.5 shot roll-1.png\n"
    "29 shot roll-2.png\n";

TEST(ScriptedRun, SameSeedStoreAndScriptGiveByteIdenticalPictures) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  Scratch scratch;
  writeFile(scratch / "roll.script", kRollScript);
  std::vector<std::string> pictures[3];
  const char* seeds[] = {"7", "7", "8"};
  for (int run = 0; run < 3; ++run) {
    std::filesystem::remove(scratch / "settings.db");  // the same store contents: a fresh one
    std::string out;
    ASSERT_EQ(runLudo(scratch.dir,
                      {"--store", "settings.db", "--seed", seeds[run], "--match", "--input",
                       "roll.script"},
                      &out),
              0)
        << out;
    for (const char* name : {"roll-1.png", "roll-2.png"}) {
      pictures[run].push_back(readFile(scratch / name));
      ASSERT_GT(pictures[run].back().size(), 1000u) << name << "\n" << out;
      std::filesystem::remove(scratch / name);
    }
    if (run == 0) {
      EXPECT_NE(out.find("dicePoint=="), std::string::npos) << "the die rolled";
    }
  }
  EXPECT_TRUE(pictures[0][0] == pictures[1][0]) << "the first picture differs between runs";
  EXPECT_TRUE(pictures[0][1] == pictures[1][1]) << "the second picture differs between runs";
  EXPECT_FALSE(pictures[0][0] == pictures[0][1]) << "the match moved on between the pictures";
  EXPECT_FALSE(pictures[0][1] == pictures[2][1]) << "another seed plays another match";
}

TEST(ScriptedRun, TheBackButtonOpensTheExitQuestionAndTheBackKeyClosesIt) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  Scratch scratch;
  writeFile(scratch / "exit.script",
            "1 shot playing.png\n"
            "3 tap 49 42        # the back button, top left\n"
            "3.5 shot question.png\n"
            "4 key back\n"
            "4.5 shot closed.png\n");
  std::string out;
  ASSERT_EQ(
      runLudo(scratch.dir,
              {"--store", "settings.db", "--seed", "1", "--match", "--input", "exit.script"}, &out),
      0)
      << out;
  const int playing = purplePixels(scratch / "playing.png");
  const int question = purplePixels(scratch / "question.png");
  const int closed = purplePixels(scratch / "closed.png");
  ASSERT_GE(playing, 0) << out;
  // The sampled box holds 170 x 100 points; the panel fills most of it.
  EXPECT_LT(playing, 500) << "purple points while playing";
  EXPECT_GT(question, 12000) << "purple points under the question";
  EXPECT_LT(closed, 500) << "purple points once it is closed";
}

// The main menu's multiplayer button asks the network check and looks at its answer 2 s later:
// with the network off the menu stays exactly as it would untouched, with it on the game moves
// on (to the guest profile, no name being stored).
TEST(ScriptedRun, TheNetworkStepAnswersTheMenusNetworkCheck) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  Scratch scratch;
  struct Run {
    const char* name;
    const char* script;
    const char* answer;  // the log line of the check's answer, or "" when nothing asks
  };
  const Run runs[] = {
      {"untouched", "0 network off\n6 shot untouched.png\n", ""},
      {"off", "0 network off\n3 tap 270 621\n6 shot off.png\n", "InternetAvailable==0"},
      {"on", "0 network on\n3 tap 270 621\n6 shot on.png\n", "InternetAvailable==1"},
  };
  for (const Run& run : runs) {
    writeFile(scratch / "n.script", run.script);
    std::filesystem::remove(scratch / "settings.db");
    std::string out;
    ASSERT_EQ(runLudo(scratch.dir, {"--store", "settings.db", "--seed", "1", "--input", "n.script"},
                      &out),
              0)
        << run.name << "\n"
        << out;
    if (*run.answer) {
      EXPECT_NE(out.find(std::string("Call Back from ") + run.answer), std::string::npos)
          << run.name << "\n"
          << out;
    }
    // Offline, the menu's alert is shown (a fixed-frame run logs it instead of waiting on it).
    const bool alerted = out.find(
                             "message box \"Alert\": Please connect to the internet to play "
                             "in multiplayer mode") != std::string::npos;
    EXPECT_EQ(alerted, std::string(run.name) == "off") << run.name << "\n" << out;
  }
  const std::string untouched = readFile(scratch / "untouched.png");
  ASSERT_GT(untouched.size(), 1000u);
  EXPECT_TRUE(readFile(scratch / "off.png") == untouched) << "offline: still the main menu";
  EXPECT_FALSE(readFile(scratch / "on.png") == untouched) << "online: the menu was left";
}

TEST(ScriptedRun, HelpGivesTheOptionsAndEveryStep) {
  Scratch scratch;
  std::string out;
  ASSERT_EQ(runLudo(scratch.dir, {"--help"}, &out), 0);
  for (const char* text : {"--input FILE", "--seed N", "T tap X Y", "T down X Y", "T move X Y",
                           "T up X Y", "T key back|backspace|enter", "T text \"",
                           "T network on|off", "T shot FILE", "'#' starts a comment"}) {
    EXPECT_NE(out.find(text), std::string::npos) << text;
  }
}

TEST(ScriptedRun, ABadScriptIsRefusedBeforeAnythingRuns) {
  Scratch scratch;
  writeFile(scratch / "bad.script", "1 shot a.png\n2 tap 10\n");
  std::string out;
  EXPECT_EQ(runLudo(scratch.dir, {"--store", "settings.db", "--input", "bad.script"}, &out), 2);
  EXPECT_NE(out.find("ludo: bad.script line 2: tap wants X Y"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(scratch / "settings.db")) << "nothing ran";
  // What is not a script file: refused at once with the reason, whatever it would yield.
  ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);  // nobody ever writes to it
  {
    std::ofstream big(scratch / "big.script", std::ios::binary);
    const std::string line = "# a comment line of a script too long to be one\n";
    for (size_t n = 0; n <= ludo_host::kMaxScriptBytes; n += line.size()) big << line;
  }
  const std::pair<const char*, const char*> refused[] = {
      {"missing.script", "cannot read the input script missing.script: it cannot be opened"},
      {"/dev/zero", "cannot read the input script /dev/zero: it is not a regular file"},
      {"fifo", "cannot read the input script fifo: it is not a regular file"},
      {".", "cannot read the input script .: it is not a regular file"},
      {"big.script", "cannot read the input script big.script: it is larger than 4 MiB"},
  };
  for (const auto& [file, message] : refused) {
    EXPECT_EQ(runLudo(scratch.dir, {"--store", "settings.db", "--input", file}, &out, 20), 2)
        << file;
    EXPECT_NE(out.find(message), std::string::npos) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "settings.db")) << "nothing ran";
}

TEST(ScriptedRun, AShotThatCannotBeWrittenEndsTheRunWithStatusOne) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  Scratch scratch;
  writeFile(scratch / "s.script", "0.5 shot no-such-folder/a.png\n5 shot b.png\n");
  std::string out;
  EXPECT_EQ(runLudo(scratch.dir, {"--store", "settings.db", "--input", "s.script"}, &out), 1);
  EXPECT_NE(out.find("cannot write the shot no-such-folder/a.png"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(scratch / "b.png")) << "the run stopped there";
}

}  // namespace
