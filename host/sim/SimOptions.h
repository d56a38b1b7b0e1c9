// SimOptions: the command line of ludo-sim, parsed into a plain settings record.
//
// The parser never exits or prints: it returns the options, a request for the help text, or
// one clear error message, so the program decides what to print and which status to return
// (2 for a bad command line). Seat words are turned into the controller's seat modes.
//
// Depends on nothing. Usage: `SimParse p = parseSimOptions({"--matches", "10", "--fast"});`
#pragma once

#include <string>
#include <vector>

namespace ludo {
namespace sim {

// Seat modes as the match configuration keeps them.
constexpr int kSeatHuman = 0;
constexpr int kSeatCpu = 1;
constexpr int kSeatNone = 2;

struct SimOptions {
  int matches = 1;
  bool hasSeed = false;  // without a seed the generator is seeded from the clock
  long seed = 0;
  int seatModes[4] = {kSeatCpu, kSeatCpu, kSeatCpu, kSeatCpu};
  int coins = 4;
  int startValue = 1;
  bool rules[9] = {true, false, true, true, false, true, true, true, false};
  float speed = 0.4f;
  std::string traceFile;  // empty: no trace
  bool fast = false;      // the rule core alone, no match layer and no clock
  // Computer levels per seat: 0 easy, 1 normal, 2 hard (ComputerLevel.h numbers).
  int cpuLevels[4] = {1, 1, 1, 1};
  bool arena = false;  // one level against three of another, rotating seats
  int arenaLevel = 2;
  int againstLevel = 1;
  int jobs = 1;  // arena threads; the figures do not depend on it

  // Online: one seat of a room on a server, played by the computer player.
  std::string onlineUrl;  // empty: not online
  enum OnlineHow { kCreate, kJoin, kQuick, kRejoin } onlineHow = kCreate;
  std::string roomCode;  // --join CODE
  int roomSeats = 2;     // --create --seats N
  std::string playerName = "Sim";
  std::string tokenFile;  // keeps the room's code and seat token; an existing one rejoins
  long dropAfter = 0;     // test hook: drop the connection once after this many events
  bool idle = false;      // never act: the room's turn limit plays the seat
  long timeoutSeconds = 300;
};

struct SimParse {
  enum Outcome { kRun, kHelp, kError };
  Outcome outcome = kRun;
  SimOptions options;
  std::string error;  // set for kError
};

// Parses the arguments after the program name. Options may be given as "--name value" or
// "--name=value"; a repeated option keeps its last value.
SimParse parseSimOptions(const std::vector<std::string>& args);

// The --help text, ending with a newline.
std::string simUsage();

// "cpu", "none" or "human" for a seat mode.
const char* seatWord(int mode);

}  // namespace sim
}  // namespace ludo
