// BoardTables: where every cell of the board lies, in board points.
//
// The one source of the board's geometry: the match places coins on these points and the
// data-file generator paints the board artwork from them, so a coin always stands on a
// painted cell. Points are (x, b) for a 1024-point-high frame centred vertically on the
// screen: on screen a board point is (x, H/2 - 512 + b). The points were placed by hand on
// the artwork and are used exactly as listed (they are not a regular grid).
//
// Depends on nothing. Usage: `BoardPoint p = kTrackCells[position % 52];`
#pragma once

namespace ludo {

struct BoardPoint {
  float x;
  float b;
};

constexpr int kTrackCellCount = 52;
constexpr int kHomeCellsPerSeat = 6;  // positions 100..104 (home column) and 105 (home)
constexpr int kSeatCount = 4;

// Track cells 0..51 in the direction of travel; cell 13 * s is the start cell of seat s.
constexpr BoardPoint kTrackCells[kTrackCellCount] = {
    {99, 562},  {146, 563}, {195, 563}, {245, 563}, {292, 563}, {338, 612}, {337, 661},
    {337, 708}, {337, 756}, {337, 804}, {337, 852}, {383, 852}, {433, 852},  // 0..12
    {432, 801}, {432, 756}, {432, 708}, {430, 660}, {430, 612}, {474, 564}, {523, 563},
    {572, 562}, {619, 564}, {667, 565}, {717, 563}, {716, 516}, {718, 467},  // 13..25
    {671, 466}, {621, 468}, {571, 468}, {523, 467}, {476, 467}, {433, 423}, {433, 375},
    {433, 326}, {433, 277}, {433, 229}, {433, 180}, {384, 180}, {336, 181},  // 26..38
    {336, 229}, {336, 277}, {336, 326}, {336, 374}, {336, 423}, {293, 469}, {246, 469},
    {196, 468}, {146, 469}, {97, 468},  {50, 470},  {50, 517},  {50, 565},  // 39..51
};

// Home column and home cell of each seat: index position - 100 (0..4 column, 5 home).
constexpr BoardPoint kHomeCells[kSeatCount][kHomeCellsPerSeat] = {
    {{71, 513}, {119, 513}, {167, 514}, {218, 513}, {266, 514}, {339, 516}},
    {{384, 826}, {386, 775}, {384, 727}, {384, 678}, {386, 628}, {385, 561}},
    {{698, 512}, {648, 512}, {601, 513}, {551, 513}, {501, 511}, {433, 513}},
    {{386, 201}, {384, 246}, {385, 295}, {384, 345}, {384, 395}, {386, 465}},
};

// Star cells (safe while the "safe cells" rule is on): 13k + 8.
constexpr int kStarCells[kSeatCount] = {8, 21, 34, 47};

// The seat's yard panel point P(s) is (W/2 + dx, H/2 + dy) in screen points.
struct PanelOffset {
  float dx;
  float dy;
};
constexpr PanelOffset kPanelOffsets[kSeatCount] = {
    {-212, 218}, {212, 218}, {212, -218 + 10}, {-212, -218 + 10}};

// Yard slot of coin c relative to its seat's panel point.
constexpr PanelOffset kYardSlotOffsets[4] = {{-50, 50}, {50, 50}, {-50, -50}, {50, -50}};

// Avatar points A(s) = (W/2 + dx, H/2 + dy) of the simulated online match.
constexpr PanelOffset kAvatarOffsets[kSeatCount] = {
    {-311.64f, 320.46f}, {311.64f, 320.46f}, {311.64f, -320.46f}, {-311.64f, -320.46f}};

// The design frame the board points are given in.
constexpr float kBoardFrameWidth = 768;
constexpr float kBoardFrameHeight = 1024;

}  // namespace ludo
