// HostOptions: see HostOptions.h.
#include "host/ludo/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/common/PlainNumber.h"
#include "host/ludo/InputScript.h"

#ifndef LUDO_VERSION
// Stands in only when the build passes no LUDO_VERSION of its own, so programVersion() has a
// string to return either way.
#define LUDO_VERSION "unknown"
#endif

namespace ludo_host {

namespace {

// One day, 86400 seconds. The error text of --after spells the number out by hand, so the two have
// to change together.
constexpr double kMaxAfterSeconds = 24 * 3600.0;
// The largest width or height --size takes. Its error text repeats 8192 as digits and needs the
// same change.
constexpr int kMaxSide = 8192;

// Reads seconds from 0 to one day. The text must pass isPlainDecimal first, since strtod alone
// would also take leading blanks, hexadecimal, "inf" and "nan". *out is written only on success.
bool parseSeconds(const std::string& text, double* out) {
  if (!isPlainDecimal(text)) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // errno reports a number out of double's range, an unmoved end means nothing was converted, and
  // a character left at end means trailing text.
  if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  if (v < 0 || v > kMaxAfterSeconds) return false;
  *out = v;
  return true;
}

// Reads digits only, with no sign or blank. Five digits give at most 99999, so v cannot overflow
// an int, and that is also the upper limit --monkey names. Leading zeros count towards the length:
// "00012" gives 12, but "000012" is refused.
bool parseInt(const std::string& text, int* out) {
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

// Splits at the first x or X: "540x960" gives "540" and "960". In "1x2x3" the second half is
// "2x3", which parseInt refuses, as it does the empty half of "x960". Neither result is written
// unless both sides pass.
bool parseSize(const std::string& text, int* w, int* h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!parseInt(text.substr(0, x), &width) || !parseInt(text.substr(x + 1), &height)) return false;
  // parseInt lets 0 through, so the lower bound has to be tested here.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  *w = width;
  *h = height;
  return true;
}

// A whole number of 0..4294967295 (the generator keeps 32 bits of its seed).
bool parseSeed(const std::string& text, unsigned long* out) {
  // Ten digits reach at most 9999999999, which fits an unsigned long long, so the range can wait
  // until after the loop.
  if (text.empty() || text.size() > 10) return false;
  unsigned long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  // 4294967296 also has ten digits and gets past the length test; it is refused here. What is left
  // fits an unsigned long even where that has only 32 bits.
  if (v > 0xffffffffULL) return false;
  *out = static_cast<unsigned long>(v);
  return true;
}

}  // namespace

// Collects everything in a local copy and assigns *out at the very end, so a failed parse leaves
// the caller's options as they were. Rules about pairs of options come after the loop, which makes
// the order on the command line irrelevant. A value option given twice keeps its later value.
// --help does not stop the parsing: a bad option after it still fails.
bool parseHostOptions(int argc, const char* const* argv, HostOptions* out, std::string* error) {
  HostOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInlineValue = false;
    // --name=value is accepted as well as --name value.
    const size_t eq = arg.find('=');
    // Cuts at the first '=' only, so the value may hold more of them: "--input=a=b.txt" gives the
    // name "a=b.txt". An argument with a single dash is not split, so "-h=x" ends as an unknown
    // option.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    // Both lambdas capture by reference: ++i here moves the loop itself past the argument taken as
    // the value. An inline value counts as present even when empty, so "--after=" gets this far
    // and is refused by parseSeconds.
    auto takeValue = [&](const char* what) {
      if (hasInlineValue) return true;
      if (i + 1 >= argc) {
        *error = arg + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    // A file or folder name: present and not empty.
    auto takeName = [&](const char* what, std::string* name) {
      if (!takeValue(what)) return false;
      // "--store=" arrives here with an empty value. It has to be refused, because the checks
      // below and the fields of HostOptions read an empty name as an option not given.
      if (value.empty()) {
        *error = arg + " needs " + what;
        return false;
      }
      *name = value;
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--screenshot") {
      if (!takeName("a file name", &o.screenshot)) return false;
    } else if (arg == "--after") {
      if (!takeValue("a number of seconds")) return false;
      if (!parseSeconds(value, &o.after)) {
        *error = "--after wants seconds from 0 to 86400, not '" + value + "'";
        return false;
      }
      // "--after 0" leaves the same number as the default, so only this flag lets the check below
      // see that the option was used.
      o.afterGiven = true;
    } else if (arg == "--store") {
      if (!takeName("a file name", &o.store)) return false;
    } else if (arg == "--assets") {
      if (!takeName("a folder", &o.assets)) return false;
    } else if (arg == "--graph-url") {
      if (!takeName("a URL", &o.graphUrl)) return false;
      // rfind with position 0 can match only at the start, which makes it a prefix test. It is
      // case-sensitive.
      if (o.graphUrl.rfind("http://", 0) != 0 && o.graphUrl.rfind("https://", 0) != 0) {
        *error = "--graph-url wants an http:// or https:// URL, not '" + o.graphUrl + "'";
        return false;
      }
    } else if (arg == "--graph-token-file") {
      if (!takeName("a file name", &o.graphTokenFile)) return false;
    } else if (arg == "--monkey") {
      if (!takeValue("a number of events")) return false;
      int events = 0;
      if (!parseInt(value, &events) || events < 1) {
        *error = "--monkey wants a number of events from 1 to 99999, not '" + value + "'";
        return false;
      }
      o.monkey = events;
    } else if (arg == "--announce") {
      o.announce = true;
    } else if (arg == "--speak") {
      o.speak = true;
    } else if (arg == "--store-log") {
      o.storeLog = true;
    } else if (arg == "--figures") {
      if (!takeName("a file name", &o.figures)) return false;
    } else if (arg == "--server") {
      if (!takeName("a URL", &o.server)) return false;
      if (o.server.rfind("ws://", 0) != 0 && o.server.rfind("wss://", 0) != 0) {
        *error = "--server wants a ws:// or wss:// URL, not '" + o.server + "'";
        return false;
      }
    } else if (arg == "--join") {
      if (!takeName("a room code", &o.joinCode)) return false;
      // Raises only ASCII a to z, whatever the locale, and leaves digits and other characters
      // alone: "ab3x" becomes "AB3X".
      for (char& c : o.joinCode)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    } else if (arg == "--create") {
      o.create = true;
    } else if (arg == "--seats") {
      if (!takeValue("a number of seats")) return false;
      // parseInt may store an out-of-range count in o.seats before the range test, but o is
      // dropped when this returns false.
      if (!parseInt(value, &o.seats) || o.seats < 2 || o.seats > 4) {
        *error = "--seats wants 2, 3 or 4, not '" + value + "'";
        return false;
      }
      o.seatsGiven = true;
    } else if (arg == "--recorded-room") {
      o.recordedRoom = true;
    } else if (arg == "--match") {
      o.match = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--input") {
      if (!takeName("a file name", &o.input)) return false;
    } else if (arg == "--seed") {
      if (!takeValue("a number")) return false;
      if (!parseSeed(value, &o.seed)) {
        *error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      // 0 is a valid seed as well as the default, so the value alone cannot tell whether a seed
      // was asked for.
      o.seedGiven = true;
    } else if (arg == "--size") {
      if (!takeValue("WIDTHxHEIGHT")) return false;
      if (!parseSize(value, &o.width, &o.height)) {
        *error = "--size wants WIDTHxHEIGHT in pixels (1 to 8192 each), not '" + value + "'";
        return false;
      }
      o.sizeGiven = true;
    } else {
      *error = "unknown option '" + arg + "'";
      return false;
    }
    // Runs after the branch has already set its flag; returning false drops o and the flag with
    // it. Without this check "--match=no" would switch the match on. A new option that takes no
    // value has to be added to this list too.
    if (hasInlineValue &&
        (arg == "--help" || arg == "-h" || arg == "--version" || arg == "--match" ||
         arg == "--store-log" || arg == "--announce" || arg == "--speak" || arg == "--fullscreen" ||
         arg == "--create" || arg == "--recorded-room")) {
      *error = arg + " takes no value";
      return false;
    }
  }
  // True when exactly one of the two is given, since takeName never lets an empty one through.
  if (o.graphUrl.empty() != o.graphTokenFile.empty()) {
    *error = "--graph-url URL and --graph-token-file FILE go together";
    return false;
  }
  if (o.create && !o.joinCode.empty()) {
    *error = "--create and --join CODE go one at a time";
    return false;
  }
  // Tests the flag and not the number, because the default of 4 is also a count the user may type.
  if (o.seatsGiven && !o.create) {
    *error = "--seats N goes with --create";
    return false;
  }
  if ((o.create || !o.joinCode.empty()) && o.match) {
    *error = "--match is a local match; --create and --join go to a room";
    return false;
  }
  if (o.recordedRoom && !o.server.empty()) {
    *error = "--recorded-room plays a recording and reaches no server; it takes no --server";
    return false;
  }
  // Even "--after 0" is refused without one of these three; --monkey does not count as one.
  if (o.afterGiven && o.screenshot.empty() && o.input.empty() && o.figures.empty()) {
    *error = "--after goes with --screenshot FILE, --input FILE or --figures FILE";
    return false;
  }
  *out = o;
  return true;
}

const char* programVersion() { return LUDO_VERSION; }

// Builds the whole --help text, ending with the script syntax from inputScriptUsage(). Limits and
// defaults such as 540x960 or 2 to 4 seats are typed in by hand, so a change to the parser or to
// HostOptions has to be repeated here.
std::string hostUsage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Plays Ludo in a window.\n"
         "\n"
         "Options:\n"
         "  --screenshot FILE   run without sound, write the last frame to FILE (PNG) and exit\n"
         "  --after SECONDS     with --screenshot: seconds of game time to run first, in fixed\n"
         "                      1/60 s frames as fast as possible (default 0: the first frame);\n"
         "                      with --input: run at least this long\n"
         "  --input FILE        play the input script FILE (below) in fixed 1/60 s frames as\n"
         "                      fast as possible, without sound, and exit after its last step\n"
         "  --seed N            seed the random numbers with N (0 to 4294967295), not the clock\n"
         "  --store FILE        the settings store (default: $XDG_DATA_HOME/ludo/settings.db,\n"
         "                      else ~/.local/share/ludo/settings.db)\n"
         "  --assets DIR        the folder of pictures, sounds and the font\n"
         "  --match             when the main menu comes up, start a match with the saved setup\n"
         "  --server URL        the online server, ws://HOST:PORT (default: the stored setting,\n"
         "                      else ws://127.0.0.1:2567)\n"
         "  --join CODE         when the main menu comes up, join the online room CODE\n"
         "  --create            when the main menu comes up, create an online room (its code\n"
         "                      is printed as 'room CODE'); --seats N (2 to 4, default 4)\n"
         "  --recorded-room     rooms are a stand-in that replays one recorded room and match\n"
         "                      (the same code, players and rolls every run; no network), for\n"
         "                      pictures and tests\n"
         "  --monkey EVENTS     random input (taps, drags, keys, text, network answers, window\n"
         "                      changes) in fixed frames, checked as it goes (with --seed N)\n"
         "  --store-log         print a line before and after each write to the store\n"
         "  --announce          print what a listening player hears (the screens, the focused\n"
         "                      element, every roll and move), one 'announce:' line each\n"
         "  --speak             say it through speech-dispatcher (when it is installed)\n"
         "  --figures FILE      measure: a scripted tour (menus, setup, matches replayed) in\n"
         "                      fixed 1/60 s frames, one line per frame to FILE; --after sets\n"
         "                      its game time (default 1800 s)\n"
         "  --size WxH          window size in pixels (default 540x960, smaller on a small "
         "screen)\n"
         "  --fullscreen        start fullscreen; F11 or Alt+Return switch to and from it\n"
         "  --graph-url URL     the Graph API server the Facebook login asks (base URL)\n"
         "  --graph-token-file FILE\n"
         "                      the file holding the access token for that server\n"
         "  --version           print the version and exit\n"
         "  --help              show this text\n"
         "\n" +
         inputScriptUsage();
}

// Takes the two environment values as arguments, either of which may be null, and only builds a
// path; no folder is made. With "data" and "/home/a" the relative first value is passed over and
// the result is "/home/a/.local/share/ludo/settings.db".
std::string defaultStorePath(const char* xdgDataHome, const char* home) {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/ludo/settings.db";
  // An empty HOME would otherwise give "/.local/share/ludo/settings.db", a path at the root of the
  // file system.
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/ludo/settings.db";
  return "";
}

}  // namespace ludo_host
