// TraceFormat: one JSON Lines record per match event, written by hand.
//
// Every record starts with the match number "m" (from 1), the virtual time "t" in seconds
// since the match screen was built (0 where there is no clock) and the event name "ev",
// followed by the event's own fields. Positions are the game's position numbers (-1 yard,
// track numbers, 100..105 home column and home). Each function returns the line with its
// newline.
//
// Depends on nothing. Usage: `out += traceRoll(1, 2.5, 0, 6);`
#pragma once

#include <string>

namespace ludo {
namespace sim {

struct CoinRef {
  int seat;
  int coin;
};

// Time as a JSON number: at most three decimals, no trailing zeros ("0", "12.5", "3.142").
std::string formatTraceTime(double t);

std::string traceRoll(int match, double t, int seat, int roll);
std::string traceResolve(int match, double t, int seat, int roll, const int* movable, int count);
std::string traceMove(int match, double t, int seat, int coin, int from, int to,
                      const CoinRef* captured, int count);
std::string tracePenalty(int match, double t, int seat, int coin, int from);
std::string traceFinish(int match, double t, int seat, int place);
std::string traceEnd(int match, double t, const int* order, int count);

}  // namespace sim
}  // namespace ludo
