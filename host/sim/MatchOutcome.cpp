// MatchOutcome: the per-match and summary lines of ludo-sim (see MatchOutcome.h).
#include "host/sim/MatchOutcome.h"

#include <cstdio>

#include "host/sim/TraceFormat.h"

namespace ludo {
namespace sim {

namespace {

// Formats match results as text. orderText joins the seats with commas, or gives "-" when there
// are none, and matchLine sets that into one of two wordings chosen by the stuck flag. summaryLine
// turns the totals of a run into rates.
std::string orderText(const std::vector<int>& order) {
  std::string s;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(order[i]);
  }
  return s.empty() ? "-" : s;
}

}  // namespace

std::string matchLine(int match, const MatchOutcome& o) {
  std::string s = "match " + std::to_string(match) + ": ";
  if (o.stuck) {
    s += "STUCK after " + std::to_string(o.rolls) + " rolls at " +
         formatTraceTime(o.virtualSeconds) + " virtual s; order so far " + orderText(o.order);
  } else {
    s += "order " + orderText(o.order) + "; " + std::to_string(o.rolls) + " rolls; " +
         formatTraceTime(o.virtualSeconds) + " virtual s";
  }
  return s;
}

std::string summaryLine(int matches, double wallSeconds, long rolls) {
  // Ten matches in 2 s give 0.5 here and so 5 matches/s; a time of zero gives rates of 0 instead
  // of a division by zero.
  double perSecond = wallSeconds > 0 ? 1.0 / wallSeconds : 0;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d matches in %.3f s: %.0f matches/s, %.0f rolls/s", matches,
                wallSeconds, matches * perSecond, rolls * perSecond);
  return buf;
}

}  // namespace sim
}  // namespace ludo
