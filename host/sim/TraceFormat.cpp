// TraceFormat: the JSON Lines records of the match trace (see TraceFormat.h).
#include "host/sim/TraceFormat.h"

#include <cmath>
#include <cstdio>

namespace ludo {
namespace sim {

namespace {

// Builds each record by appending to one string: head opens the JSON object with the match, time
// and event name and leaves it open, the helpers append members that start with a comma, and the
// calling trace function adds the closing brace and newline. Names and event words are written
// without JSON escaping, so they have to stay plain literals. No state is kept between calls.
std::string head(int match, double t, const char* ev) {
  std::string s =
      "{\"m\":" + std::to_string(match) + ",\"t\":" + formatTraceTime(t) + ",\"ev\":\"" + ev + "\"";
  return s;
}

void field(std::string& s, const char* name, int value) {
  s += ",\"";
  s += name;
  s += "\":";
  s += std::to_string(value);
}

// A count of 0 gives an empty array and reads nothing from values; 0 and 2 under "movable" give
// ,"movable":[0,2].
void intList(std::string& s, const char* name, const int* values, int count) {
  s += ",\"";
  s += name;
  s += "\":[";
  for (int i = 0; i < count; ++i) {
    if (i) s += ',';
    s += std::to_string(values[i]);
  }
  s += ']';
}

}  // namespace

std::string formatTraceTime(double t) {
  if (!std::isfinite(t)) return "0";  // JSON has no inf/nan; a clock never gives them
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", t);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The three printed decimals make zero stripping stop at the point: "10.000" becomes "10." and
  // then "10", not "1".
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative such as -0.0001 prints as "-0.000" and strips down to "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string traceRoll(int match, double t, int seat, int roll) {
  std::string s = head(match, t, "roll");
  field(s, "seat", seat);
  field(s, "roll", roll);
  return s + "}\n";
}

std::string traceResolve(int match, double t, int seat, int roll, const int* movable, int count) {
  std::string s = head(match, t, "resolve");
  field(s, "seat", seat);
  field(s, "roll", roll);
  intList(s, "movable", movable, count);
  return s + "}\n";
}

std::string traceMove(int match, double t, int seat, int coin, int from, int to,
                      const CoinRef* captured, int count) {
  std::string s = head(match, t, "move");
  field(s, "seat", seat);
  field(s, "coin", coin);
  field(s, "from", from);
  field(s, "to", to);
  // Captured coins are nested pairs, which intList cannot write: seat 2, coin 1 becomes [2,1].
  s += ",\"captured\":[";
  for (int i = 0; i < count; ++i) {
    if (i) s += ',';
    s += '[' + std::to_string(captured[i].seat) + ',' + std::to_string(captured[i].coin) + ']';
  }
  return s + "]}\n";
}

std::string tracePenalty(int match, double t, int seat, int coin, int from) {
  std::string s = head(match, t, "penalty");
  field(s, "seat", seat);
  field(s, "coin", coin);
  field(s, "from", from);
  return s + "}\n";
}

std::string traceFinish(int match, double t, int seat, int place) {
  std::string s = head(match, t, "finish");
  field(s, "seat", seat);
  field(s, "place", place);
  return s + "}\n";
}

std::string traceEnd(int match, double t, const int* order, int count) {
  std::string s = head(match, t, "end");
  intList(s, "order", order, count);
  return s + "}\n";
}

}  // namespace sim
}  // namespace ludo
