// SimOptions: parsing of the ludo-sim command line (see SimOptions.h).
#include "host/sim/SimOptions.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/common/PlainNumber.h"
#include "rules/core/ComputerLevel.h"

namespace ludo {
namespace sim {

namespace {

using ludo_host::isPlainDecimal;

// strtol and strtod skip any leading white space; a value must start with the number itself.
bool startsWithSpace(const std::string& text) {
  // The cast is needed because std::isspace is undefined for negative values, which a plain char
  // may hold for bytes above 127.
  return !text.empty() && std::isspace(static_cast<unsigned char>(text[0]));
}

// The whole text must be a decimal integer in [lo, hi].
bool parseLong(const std::string& text, long lo, long hi, long* out) {
  // strtol would accept a leading plus, so it is refused by hand. A minus passes here: "-5" is a
  // valid seed, while options with a lower limit of 1 or 2 turn it down in the range test.
  if (text.empty() || startsWithSpace(text) || text[0] == '+') return false;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number. Overflow returns LONG_MAX or LONG_MIN, which the full range used for --seed would
  // let through; errno is then the only sign.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // An end still at the start means no digits were read; a character left at the end means
  // trailing text, as in "12x".
  if (errno != 0 || end == text.c_str() || *end != '\0') return false;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Fills modes word by word, so a failure can leave the array partly changed. The caller then
// returns fail(), whose record has fresh defaults, and the half-filled array is dropped.
bool parseSeats(const std::string& text, int modes[4], std::string* error) {
  int count = 0;
  size_t begin = 0;
  // One pass per word, empty words included: "cpu,,cpu,cpu" stops at its second word as unknown.
  while (true) {
    size_t comma = text.find(',', begin);
    std::string word =
        text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    // Tested before a word is stored, so modes[count] stays inside the array. It also catches a
    // trailing comma: "cpu,cpu,cpu,cpu," yields an empty fifth word.
    if (count == 4) {
      *error = "--seats takes exactly four words";
      return false;
    }
    if (word == "cpu") {
      modes[count] = kSeatCpu;
    } else if (word == "none") {
      modes[count] = kSeatNone;
    } else if (word == "human") {
      modes[count] = kSeatHuman;
    } else {
      *error = "--seats: unknown seat word \"" + word + "\" (use cpu, none or human)";
      return false;
    }
    ++count;
    if (comma == std::string::npos) break;
    // After a trailing comma begin equals the text's size, which substr still allows and answers
    // with an empty string.
    begin = comma + 1;
  }
  // Reached with too few words, such as "cpu,cpu", where count is 2.
  if (count != 4) {
    *error = "--seats takes exactly four words";
    return false;
  }
  int playing = 0;
  // Each comparison adds 0 or 1, so "cpu,none,none,human" gives 2 and just passes.
  for (int s = 0; s < 4; ++s) playing += modes[s] != kSeatNone;
  if (playing < 2) {
    *error = "--seats needs at least two seats in play (cpu or human)";
    return false;
  }
  return true;
}

bool parseRules(const std::string& text, bool rules[9]) {
  if (text.size() != 9) return false;
  // All characters are checked before any switch is written, so a bad text leaves the rules as
  // they were.
  for (int i = 0; i < 9; ++i) {
    if (text[i] != '0' && text[i] != '1') return false;
  }
  for (int i = 0; i < 9; ++i) rules[i] = text[i] == '1';
  return true;
}

// The speed slider's range; below it a roll would be resolved before the die has settled.
bool parseSpeed(const std::string& text, float* out) {
  // strtod alone would also take hexadecimal, "inf" and "nan", so the form of the text is tested
  // before it is converted.
  if (!isPlainDecimal(text)) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  // The small margin keeps rounding from shutting out the two end values; 0.27 and 0.85 are still
  // refused.
  if (v < 0.28 - 1e-9 || v > 0.84 + 1e-9) return false;
  *out = static_cast<float>(v);
  return true;
}

// "SEAT=LEVEL": a seat 0..3 and easy, normal or hard.
bool parseCpu(const std::string& text, int levels[4]) {
  // The length test comes first: it guarantees the seat digit, the equals sign and at least one
  // character of the level word.
  if (text.size() < 3 || text[0] < '0' || text[0] > '3' || text[1] != '=') return false;
  ludo::CpuLevel level;
  if (!ludo::parseCpuLevel(text.c_str() + 2, level)) return false;
  // Written only once both halves are valid; the digit's distance from '0' is the index, so
  // "2=hard" sets levels[2] to 2.
  levels[text[0] - '0'] = static_cast<int>(level);
  return true;
}

bool parseLevel(const std::string& text, int* out) {
  ludo::CpuLevel level;
  if (!ludo::parseCpuLevel(text.c_str(), level)) return false;
  *out = static_cast<int>(level);
  return true;
}

// Builds a fresh record, so options read before the error are not passed on: the caller gets
// defaults and the message.
SimParse fail(std::string message) {
  SimParse p;
  p.outcome = SimParse::kError;
  p.error = std::move(message);
  return p;
}

}  // namespace

// Reads the arguments once from left to right, and the first bad one ends the parse. Each option
// is judged alone; combinations that do not fit, such as --arena with --trace, are refused later
// by runSimulation.
SimParse parseSimOptions(const std::vector<std::string>& args) {
  SimParse result;
  SimOptions& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    size_t eq = name.find('=');
    // Only the first equals sign splits, so "--cpu=2=hard" gives the name --cpu and the value
    // "2=hard". With "--trace=" the value is empty but counts as given, so the next argument is
    // not taken for it.
    if (name.compare(0, 2, "--") == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    if (name == "--help" || name == "-h") {
      if (hasValue) return fail("--help takes no value");
      // Returns at once, so arguments after --help are not checked, while an error before it still
      // wins.
      result.outcome = SimParse::kHelp;
      return result;
    }
    if (name == "--fast" || name == "--create" || name == "--quick" || name == "--idle") {
      if (hasValue) return fail(name + " takes no value");
      if (name == "--fast") o.fast = true;
      // --create, --quick and --join all write onlineHow, so the last one given decides.
      if (name == "--create") o.onlineHow = SimOptions::kCreate;
      if (name == "--quick") o.onlineHow = SimOptions::kQuick;
      if (name == "--idle") o.idle = true;
      continue;
    }
    // Names are checked before a value is fetched, so a mistyped last option is reported as
    // unknown, not as lacking a value. A new option with a value must be added both here and to
    // the chain below; listed only here, it would be accepted and ignored.
    bool known = name == "--matches" || name == "--seed" || name == "--seats" ||
                 name == "--coins" || name == "--start" || name == "--rules" || name == "--speed" ||
                 name == "--trace" || name == "--cpu" || name == "--arena" || name == "--against" ||
                 name == "--jobs" || name == "--online" || name == "--join" || name == "--name" ||
                 name == "--token-file" || name == "--drop-after" || name == "--timeout";
    if (!known) return fail("unknown option \"" + args[i] + "\" (see --help)");
    if (!hasValue) {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // The next argument is taken whatever it looks like, which lets "--seed -5" work; advancing
      // i keeps it from being read as an option.
      value = args[++i];
    }
    long n = 0;
    if (name == "--matches") {
      // The INT_MAX limit makes the narrowing to int below lossless.
      if (!parseLong(value, 1, INT_MAX, &n)) {
        return fail("--matches must be a whole number of at least 1, not \"" + value + "\"");
      }
      o.matches = static_cast<int>(n);
    } else if (name == "--seed") {
      if (!parseLong(value, LONG_MIN, LONG_MAX, &n)) {
        return fail("--seed must be a whole number, not \"" + value + "\"");
      }
      // A separate flag, because 0 is itself a valid seed.
      o.hasSeed = true;
      o.seed = n;
    } else if (name == "--seats") {
      std::string error;
      // A lone number is tried first and leaves seatModes alone. Anything else goes to parseSeats,
      // so "5" is reported as an unknown seat word.
      if (parseLong(value, 2, 4, &n)) {
        o.roomSeats = static_cast<int>(n);  // a room's seats (with --online --create)
      } else if (!parseSeats(value, o.seatModes, &error)) {
        return fail(error);
      }
    } else if (name == "--online") {
      // rfind from position 0 is a prefix test. Only the start of the text is checked, and a
      // comma-separated list is stored unsplit.
      if (value.rfind("ws://", 0) != 0 && value.rfind("wss://", 0) != 0) {
        return fail("--online takes a server address ws://HOST:PORT, not \"" + value + "\"");
      }
      o.onlineUrl = value;
    } else if (name == "--join") {
      if (value.empty() || value.size() > 16) return fail("--join takes a room code");
      o.onlineHow = SimOptions::kJoin;
      o.roomCode = value;
    } else if (name == "--name") {
      if (value.empty() || value.size() > 64) return fail("--name takes a player name");
      o.playerName = value;
    } else if (name == "--token-file") {
      if (value.empty()) return fail("--token-file needs a file name");
      o.tokenFile = value;
    } else if (name == "--drop-after") {
      // Starts at 1, so the default 0 stays distinct from any count given.
      if (!parseLong(value, 1, LONG_MAX, &n)) return fail("--drop-after takes a count of events");
      o.dropAfter = n;
    } else if (name == "--timeout") {
      if (!parseLong(value, 1, 86400, &n)) return fail("--timeout takes seconds, 1 to 86400");
      o.timeoutSeconds = n;
    } else if (name == "--coins") {
      if (!parseLong(value, 2, 4, &n)) {
        return fail("--coins must be 2, 3 or 4, not \"" + value + "\"");
      }
      o.coins = static_cast<int>(n);
    } else if (name == "--start") {
      if (!parseLong(value, 1, 6, &n)) {
        return fail("--start must be a die face from 1 to 6, not \"" + value + "\"");
      }
      o.startValue = static_cast<int>(n);
    } else if (name == "--rules") {
      if (!parseRules(value, o.rules)) {
        return fail("--rules must be nine characters 0 or 1 (switches 0 to 8), not \"" + value +
                    "\"");
      }
    } else if (name == "--speed") {
      if (!parseSpeed(value, &o.speed)) {
        return fail("--speed must be a number from 0.28 to 0.84, not \"" + value + "\"");
      }
    } else if (name == "--cpu") {
      // Each use sets one seat and keeps the others: "--cpu 0=hard --cpu 2=easy" leaves the levels
      // at 2, 1, 0, 1.
      if (!parseCpu(value, o.cpuLevels)) {
        return fail("--cpu takes SEAT=LEVEL, a seat 0 to 3 and easy, normal or hard, not \"" +
                    value + "\"");
      }
    } else if (name == "--arena" || name == "--against") {
      if (!parseLevel(value, name == "--arena" ? &o.arenaLevel : &o.againstLevel)) {
        return fail(name + " takes easy, normal or hard, not \"" + value + "\"");
      }
      // Only --arena switches the mode on; --against alone just stores a level.
      if (name == "--arena") o.arena = true;
    } else if (name == "--jobs") {
      if (!parseLong(value, 1, 256, &n)) {
        return fail("--jobs must be a whole number from 1 to 256, not \"" + value + "\"");
      }
      o.jobs = static_cast<int>(n);
    } else if (name == "--trace") {
      // An empty name is refused because an empty traceFile stands for no trace.
      if (value.empty()) return fail("--trace needs a file name");
      o.traceFile = value;
    }
  }
  // The outcome is still kRun here, and options not given keep their defaults, so an empty command
  // line is valid.
  return result;
}

// Defaults and limits are typed out by hand in this text, so a change in SimOptions or in the
// parser's ranges must be repeated here.
std::string simUsage() {
  return "usage: ludo-sim [--matches N] [--seed S] [--seats W,W,W,W] [--coins 2|3|4]\n"
         "                [--start 1..6] [--rules BITS] [--speed F] [--trace FILE] [--fast]\n"
         "\n"
         "Plays whole Ludo matches headless, in virtual time, and prints one line per match\n"
         "(finishing order, rolls, virtual seconds) and a summary line.\n"
         "\n"
         "  --matches N       number of matches (default 1)\n"
         "  --seed S          seed the random generator with S (default: the clock)\n"
         "  --seats W,W,W,W   seats 0..3, each cpu, none or human; at least two in play\n"
         "                    (default cpu,cpu,cpu,cpu); a human seat is played by a tapper\n"
         "                    that always picks the lowest movable coin\n"
         "  --coins N         coins per seat, 2 to 4 (default 4)\n"
         "  --start V         die face that brings a coin out, 1 to 6 (default 1)\n"
         "  --rules BITS      nine 0/1 characters for rule switches 0..8 (default 101101110)\n"
         "  --speed F         animation speed, 0.28 to 0.84 (default 0.4)\n"
         "  --trace FILE      write every match event to FILE as JSON Lines\n"
         "  --fast            play through the rule core alone (no match screen, no clock)\n"
         "  --cpu SEAT=LEVEL  the computer level of seat 0..3: easy, normal (default) or hard;\n"
         "                    without --fast every computer seat must have the same level\n"
         "  --arena LEVEL     a computer at LEVEL against three at the --against level\n"
         "                    (default normal), rotating through the seats match by match, in\n"
         "                    the rule core; prints each seat's win rate with its 95 % interval\n"
         "                    and the time the LEVEL player takes per choice (median, p99)\n"
         "  --against LEVEL   the three opponents' level in the arena\n"
         "  --jobs N          play the arena's matches on N threads (default 1); each match\n"
         "                    has its own die, drawn from the seed and the match's number,\n"
         "                    so the win figures are the same for any N\n"
         "\n"
         "Online, one seat of a room on a server (ludo-sim --online URL ...), played by the\n"
         "computer player (--cpu SEAT=LEVEL sets its level); prints \"room CODE\" on its own\n"
         "line, then the match line:\n"
         "  --online URL      the server, ws://HOST:PORT (several, comma-separated: the\n"
         "                    next is asked when one cannot be reached)\n"
         "  --create          create a private room (--seats N: 2 to 4 seats; default 2), with\n"
         "                    --coins, --start and --rules as above\n"
         "  --join CODE       join a room by its code\n"
         "  --quick           quick match\n"
         "  --name NAME       the player's name (default Sim)\n"
         "  --token-file F    keep the room's code and seat token in F; when F exists, rejoin\n"
         "  --drop-after N    drop the connection once after N events (then rejoin)\n"
         "  --idle            never act (the room's turn limit plays the seat)\n"
         "  --timeout S       give up after S seconds (default 300)\n"
         "  --help            show this text\n"
         "\n"
         "Exit status: 0 when every match ended, 1 when a match got stuck (no roll for 600\n"
         "virtual seconds) or the trace or the output could not be written, 2 for a bad\n"
         "command line.\n";
}

// Any number other than the human and cpu modes reads as "none". The result points to a string
// literal, so it stays valid and must not be freed.
const char* seatWord(int mode) {
  switch (mode) {
    case kSeatHuman:
      return "human";
    case kSeatCpu:
      return "cpu";
    default:
      return "none";
  }
}

}  // namespace sim
}  // namespace ludo
