// InputScript: see InputScript.h.
#include "host/ludo/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "host/common/PlainNumber.h"
#include "host/ludo/RegularFile.h"

namespace ludo_host {

namespace {

// A carriage return is no blank here; parseInputScript strips the one at the end of a line before
// any reader sees it.
bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Reads one line's words, a quoted text among them, and says what is wrong with it.
class LineReader {
 public:
  explicit LineReader(const std::string& line) : line_(line) {}

  // Nothing but blanks or a comment is left.
  bool atEnd() {
    // Steps over blanks but not into a comment, so asking twice gives the same answer and a
    // following word() still starts at the right place.
    skipSpace();
    return pos_ >= line_.size() || line_[pos_] == '#';
  }

  // The next word (up to a blank or a comment); empty at the end of the line.
  std::string word() {
    skipSpace();
    // A '#' ends a word even without a blank before it: "20#go" reads as "20". At a comment the
    // word is empty and pos_ stays on the '#'.
    const size_t start = pos_;
    while (pos_ < line_.size() && !isSpace(line_[pos_]) && line_[pos_] != '#') ++pos_;
    return line_.substr(start, pos_ - start);
  }

  // A text in double quotes, with \" and \\ inside; false with the reason when there is none.
  bool quoted(std::string* out, std::string* reason) {
    // Reads the characters itself and not through word(), so blanks and '#' inside the quotes are
    // plain text. On success pos_ stands just after the closing quote, which lets the caller look
    // for leftovers.
    skipSpace();
    if (pos_ >= line_.size() || line_[pos_] != '"') {
      *reason = "text wants its text in double quotes";
      return false;
    }
    ++pos_;
    std::string text;
    while (pos_ < line_.size()) {
      const char c = line_[pos_++];
      if (c == '"') {
        *out = text;
        return true;
      }
      // A backslash must be followed by a quote or another backslash, and only that second
      // character is kept: a\"b becomes a"b. Others, such as \n, are refused and not typed as they
      // stand.
      if (c == '\\') {
        if (pos_ >= line_.size() || (line_[pos_] != '"' && line_[pos_] != '\\')) {
          *reason = "only \\\" and \\\\ may follow a backslash in a text";
          return false;
        }
        text += line_[pos_++];
      } else {
        text += c;
      }
    }
    *reason = "the text has no closing quote";
    return false;
  }

 private:
  void skipSpace() {
    while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
  }
  // A reference and not a copy: the line must outlive the reader and stay unchanged while it is in
  // use.
  const std::string& line_;
  size_t pos_ = 0;
};

// Takes seconds from 0 to kMaxScriptSeconds. An empty word, which is what word() gives when a line
// ends early, is refused because strtod converts nothing, so callers need no test of their own for
// a missing time.
bool parseTime(const std::string& text, double* out) {
  if (!isPlainDecimal(text)) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  if (v < 0 || v > kMaxScriptSeconds) return false;
  *out = v;
  return true;
}

// Five digits at most keep v within 99999, so the sum cannot overflow before the limit is tested.
// Zero passes; the size step, which cannot use it, tests for that itself.
bool parseCoordinate(const std::string& text, int* out) {
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > kMaxScriptCoordinate) return false;
  *out = v;
  return true;
}

// Well-formed UTF-8 with no control characters (the shortest form only, no surrogates).
bool isTypeableUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Tab, line feed and DEL are among those refused, so a text step cannot stand in for a key
    // step.
    if (c < 0x20 || c == 0x7f) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    unsigned long cp = 0;
    // The leading one bits of the first byte tell how many bytes follow, and the bits after them
    // start the code point. For the bytes C3 A9, more is 1 and cp starts as 3; the loop then makes
    // (3 << 6) | 0x29, which is 0xE9.
    if ((c & 0xe0) == 0xc0) {
      more = 1;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      more = 2;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      more = 3;
      cp = c & 0x07;
    } else {
      // A continuation byte with no lead byte before it, or a byte from 0xF8 up, ends here.
      return false;
    }
    // i + more is the index of the last byte needed, so it must lie inside the string before the
    // loop reads that far.
    if (i + more >= s.size()) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // The least code point that needs this many following bytes, indexed by more; entry 0 is only
    // a filler. C0 AF decodes to 0x2F, below 0x80, and is refused as a longer spelling of a
    // one-byte character.
    static const unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    // ASCII was dealt with above, so this catches 0x80 to 0x9F: C2 85, for example, decodes to
    // 0x85.
    if (cp < 0xa0) return false;  // the second block of control characters
    i += more + 1;
  }
  return true;
}

// A key step's repeat: `every S until T2` presses it again every S seconds up to T2.
struct Repeat {
  double every = 0.0;  // 0: pressed once
  double until = 0.0;
  std::vector<InputStep::Key> more;  // `key A,B,C`: the keys pressed after the first, in order
};

// The most presses one repeated key line may stand for.
constexpr int kMaxRepeats = 100000;

// One step from one line that is not blank; false with the reason.
bool parseStep(const std::string& line, InputStep* step, Repeat* repeat, std::string* reason) {
  LineReader in(line);
  const std::string time = in.word();
  // Goes first because the limits of a repeated key below are measured from step->time.
  if (!parseTime(time, &step->time)) {
    *reason = "'" + time + "' is not a time in seconds from 0 to 86400";
    return false;
  }
  const std::string verb = in.word();
  if (verb.empty()) {
    *reason = "a step is missing after the time";
    return false;
  }
  using Kind = InputStep::Kind;
  if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
    step->kind = verb == "tap"    ? Kind::Tap
                 : verb == "down" ? Kind::Down
                 : verb == "move" ? Kind::Move
                                  : Kind::Up;
    // Read into variables one statement at a time, so the first word is surely X and the second Y.
    const std::string x = in.word();
    const std::string y = in.word();
    if (!parseCoordinate(x, &step->x) || !parseCoordinate(y, &step->y)) {
      *reason = verb + " wants X Y, whole window pixels from 0 to 8192";
      return false;
    }
  } else if (verb == "key") {
    step->kind = Kind::Key;
    std::string keys = in.word();
    std::vector<std::string> list;
    // Cuts the word at each comma: "tab,enter" gives "tab", then "enter" from position 4. With no
    // comma left, substr gets npos and takes the rest. A doubled or trailing comma leaves an empty
    // item, which matches no name below and is refused.
    for (size_t from = 0;;) {
      const size_t comma = keys.find(',', from);
      list.push_back(keys.substr(from, comma == std::string::npos ? comma : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string& key = list[i];
      static const std::pair<const char*, InputStep::Key> names[] = {
          {"back", InputStep::Key::Back},
          {"backspace", InputStep::Key::Backspace},
          {"enter", InputStep::Key::Enter},
          {"tab", InputStep::Key::Tab},
          {"shift-tab", InputStep::Key::ShiftTab},
          {"left", InputStep::Key::Left},
          {"right", InputStep::Key::Right},
          {"up", InputStep::Key::Up},
          {"down", InputStep::Key::Down},
          {"space", InputStep::Key::Space},
          {"1", InputStep::Key::Digit1},
          {"2", InputStep::Key::Digit2},
          {"3", InputStep::Key::Digit3},
          {"4", InputStep::Key::Digit4},
          {"f11", InputStep::Key::F11},
          {"alt-enter", InputStep::Key::AltEnter}};
      bool known = false;
      for (const auto& n : names)
        if (key == n.first) {
          // The first key goes into the step itself and the others wait in repeat->more, because
          // one InputStep holds one key; parseInputScript turns them into steps of their own.
          if (i == 0) {
            step->key = n.second;
          } else {
            repeat->more.push_back(n.second);
          }
          known = true;
        }
      if (!known) {
        *reason =
            "key wants back, backspace, enter, tab, shift-tab, left, right, up, down, space, "
            "1..4, f11 or alt-enter, not '" +
            key + "'";
        return false;
      }
    }
    if (!in.atEnd()) {
      // The || chain runs left to right and stops at the first failure, so the words are read in
      // their written order and the comparisons see only parsed numbers. The floor of 0.1 also
      // keeps the division away from zero. For a step at 1 with "every 0.5 until 3", (3 - 1) / 0.5
      // gives 4 presses after the first.
      if (in.word() != "every" || !parseTime(in.word(), &repeat->every) || in.word() != "until" ||
          !parseTime(in.word(), &repeat->until) || repeat->every < 0.1 ||
          repeat->until < step->time ||
          (repeat->until - step->time) / repeat->every > kMaxRepeats) {
        *reason =
            "a repeated key wants 'every S until T', S from 0.1 seconds, T not before the "
            "step, at most " +
            std::to_string(kMaxRepeats) + " presses";
        return false;
      }
    }
  } else if (verb == "text") {
    step->kind = Kind::Text;
    if (!in.quoted(&step->text, reason)) return false;
    // quoted() accepts "" as a proper text, so emptiness is tested here.
    if (step->text.empty()) {
      *reason = "the text is empty";
      return false;
    }
    if (!isTypeableUtf8(step->text)) {
      *reason = "the text is not UTF-8 without control characters";
      return false;
    }
  } else if (verb == "network") {
    step->kind = Kind::Network;
    const std::string state = in.word();
    if (state != "on" && state != "off") {
      *reason = "network wants on or off, not '" + state + "'";
      return false;
    }
    step->on = state == "on";
  } else if (verb == "size") {
    step->kind = Kind::Size;
    const std::string w = in.word();
    const std::string h = in.word();
    // x and y carry the width and height for this kind of step. parseCoordinate allows 0, hence
    // the lower bound here.
    if (!parseCoordinate(w, &step->x) || !parseCoordinate(h, &step->y) || step->x < 1 ||
        step->y < 1) {
      *reason = "size wants W H, whole window pixels from 1 to 8192";
      return false;
    }
  } else if (verb == "stop-after-match") {
    step->kind = Kind::StopAfterMatch;
  } else if (verb == "clipboard") {
    step->kind = Kind::Clipboard;
  } else if (verb == "shot") {
    step->kind = Kind::Shot;
    // The file name shares the text field with the text step. It is read as a plain word, so it
    // can hold neither a blank nor a '#'.
    step->text = in.word();
    if (step->text.empty()) {
      *reason = "shot wants a file name";
      return false;
    }
  } else {
    *reason = "unknown step '" + verb + "'";
    return false;
  }
  // Each branch reads only the words it needs, so this one test catches extra words for every kind
  // of step: "1 tap 10 20 30" fails with '30' left over.
  if (!in.atEnd()) {
    *reason = "'" + in.word() + "' is left over after the step";
    return false;
  }
  return true;
}

}  // namespace

// Turns the text into one flat list whose times never decrease, with lists of keys and repeats
// already written out as single presses. The first bad line ends the parsing, and *out is set only
// when all lines are good.
bool parseInputScript(const std::string& text, std::vector<InputStep>* out, std::string* error) {
  std::vector<InputStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    // getline removes only the line feed; this takes off the carriage return of a file with CRLF
    // line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (LineReader(line).atEnd()) continue;
    // Made anew for each line, so no key list or repeat carries over from the line before.
    InputStep step;
    Repeat repeat;
    std::string reason;
    if (!parseStep(line, &step, &repeat, &reason)) {
      *error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    // Compares with the last press written out, not with the time the line above starts with.
    // After "1 key tab every 0.5 until 3" the last press is at 3, so a step at 2 is refused.
    if (!steps.empty() && step.time < steps.back().time) {
      *error = "line " + std::to_string(number) + ": the time goes back (a line above says a " +
               "later time)";
      return false;
    }
    // Set before pressAll copies the step, so each press written out carries the number of its
    // line.
    step.line = number;
    // Adds one press of each key at the same time, in the order they were listed. Every copy
    // starts from step and gets its own time and, after the first, its own key.
    auto pressAll = [&steps, &step, &repeat](double at) {
      steps.push_back(step);
      steps.back().time = at;
      for (InputStep::Key key : repeat.more) {
        steps.push_back(step);
        steps.back().time = at;
        steps.back().key = key;
      }
    };
    pressAll(step.time);
    // Each press of a repeated key at its own time, counted from the first so no error adds up.
    for (long k = 1; repeat.every > 0; ++k) {
      const double at = step.time + static_cast<double>(k) * repeat.every;
      // The small margin keeps a last press that rounding pushes just past the end: with every 0.1
      // until 0.3, 3 * 0.1 comes out slightly above 0.3 and would be lost.
      if (at > repeat.until + 1e-9) break;
      pressAll(at);
    }
  }
  *out = std::move(steps);
  return true;
}

bool loadInputScript(const std::string& path, std::vector<InputStep>* out, std::string* error) {
  std::string text;
  const FileRead read = readRegularFile(path, kMaxScriptBytes, &text);
  if (read != FileRead::OK) {
    *error =
        "cannot read the input script " + path + ": it " + fileReadReason(read, kMaxScriptBytes);
    return false;
  }
  std::string reason;
  if (!parseInputScript(text, out, &reason)) {
    *error = path + " " + reason;
    return false;
  }
  return true;
}

// The syntax part of --help, which hostUsage appends. It is kept by hand: a verb or key name added
// to parseStep has to be added here as well.
std::string inputScriptUsage() {
  return "Input script (--input FILE): one step a line, T in seconds of game time, never\n"
         "decreasing; X Y are window pixels from the top left; '#' starts a comment.\n"
         "  T tap X Y          press and release the mouse button there\n"
         "  T down X Y         press it there\n"
         "  T move X Y         move the mouse there\n"
         "  T up X Y           release it there\n"
         "  T key back|backspace|enter|tab|shift-tab|left|right|up|down|space|1..4\n"
         "  T key f11|alt-enter\n"
         "  T key NAME every S until T2\n"
         "  T key NAME,NAME,... one after the other at T (with every and until too)\n"
         "                     press and release a key (back is the device back key, Escape;\n"
         "                     f11 and alt-enter switch fullscreen on and off; with every and\n"
         "                     until, pressed again every S seconds up to T2)\n"
         "  T stop-after-match from T on, end the run 5 s after an online room's match ends\n"
         "  T clipboard        print the clipboard's text as read back from the system\n"
         "  T text \"TEXT\"      type UTF-8 text (\\\" and \\\\ inside the quotes)\n"
         "  T network on|off   what the network check answers from then on\n"
         "  T shot FILE        write the frame drawn at T as a PNG\n"
         "  T size W H         resize the window to W x H pixels (the picture keeps its\n"
         "                     shape, letterboxed, and taps follow it)\n";
}

}  // namespace ludo_host
