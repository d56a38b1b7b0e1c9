// WinWeightTables: the fitted weights of WinChance, one table per kind of rules.
//
// Printed by ludo-winfit (tools/winfit, Release build) with the options below; each table's
// comment is what the tool printed with it. kWinWeightsOpen is used when coins may always go
// home, kWinWeightsHeldBack with rule 8 (home only after a capture; the Hard player values
// those matches by PositionValue instead, which measured stronger there). Row t is for the seat
// that rolls t turns from now; the features are listed in WinChance.h. To fit them again (add
// `--jobs N` to fit on N threads, with the same result):
//   ludo-winfit --rules 101101110 --matches 30000 --seed 1 --iterations 1000 --name NAME
//   ludo-winfit --rules 111111111 --matches 30000 --seed 1 --iterations 1000 --name NAME
//
// Depends on WinChance.h. Usage: included by WinChance.cpp only.
#pragma once

#include "rules/core/WinChance.h"

namespace ludo {

// 1619810 positions of 30000 matches (rules 101101110, seed 1, every 8-th roll, normal in one
// seat); log-loss 1.15604 on the fitted nine tenths, 1.14297 on the held-out tenth (1.38629 for an
// even share).
constexpr WinWeights kWinWeightsOpen = {
    {
        {-0.72853, -0.64125, -0.45687, -0.18847, 0.12824, 0.54319,  0.56062,  0.44303, 0.53650,
         0.00000,  0.00000,  -0.09080, -0.18183, 0.04609, -0.01841, -0.01261, 0.00000, 0.00000,
         0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 0.00000,  0.00000,  0.00000},
        {-0.73680, -0.63935, -0.45864, -0.18667, 0.10898, 0.51955,  0.55012,  0.42879, 0.52363,
         -0.50068, -0.55172, -0.09847, -0.07201, 0.07599, -0.00108, -0.01093, 0.00000, 0.00000,
         0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 0.00000,  0.00000,  0.00000},
        {-0.74042, -0.63509, -0.44714, -0.20537, 0.11154, 0.47553,  0.54762,  0.42738, 0.52019,
         -0.43754, -0.55232, -0.09446, -0.10580, 0.01583, -0.04178, -0.02332, 0.00000, 0.00000,
         0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 0.00000,  0.00000,  0.00000},
        {-0.74144, -0.63832, -0.45147, -0.20171, 0.10768,  0.49555,  0.54409,  0.41678, 0.51212,
         -0.43147, -0.69591, 0.00000,  0.00000,  -0.00546, -0.07926, -0.00633, 0.00000, 0.00000,
         0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000},
    },
    {0.00000, 0.00175, -0.01175, -0.01325},
};

// 1901971 positions of 30000 matches (rules 111111111, seed 1, every 8-th roll, normal in one
// seat); log-loss 1.16111 on the fitted nine tenths, 1.15749 on the held-out tenth (1.38629 for an
// even share).
constexpr WinWeights kWinWeightsHeldBack = {
    {
        {-0.55548, -0.45694, -0.32005, -0.09071, 0.27599, 0.69543,  0.66911,  0.66126,  0.72215,
         0.00000,  0.00000,  -0.18944, -0.05715, 0.02170, -0.00895, -0.05662, -0.26041, -0.49493,
         -0.33172, -0.24756, -0.21802, -0.30945, 0.00000, 0.00000,  0.00000,  0.18415},
        {-0.55993, -0.44701, -0.30814, -0.08529, 0.23854, 0.69436,  0.66973,  0.66556,  0.72127,
         -0.44872, -0.51340, -0.13267, -0.14428, 0.01366, -0.02047, -0.02546, -0.29655, -0.49402,
         -0.33835, -0.27146, -0.23089, -0.26746, 0.00000, 0.00000,  0.00000,  0.07564},
        {-0.56111, -0.44573, -0.31845, -0.08717, 0.23224,  0.67900,  0.66673,  0.64794,  0.71334,
         -0.39026, -0.70054, -0.13553, -0.05655, -0.00578, -0.05585, -0.02388, -0.27870, -0.49143,
         -0.34299, -0.28101, -0.21759, -0.25473, 0.00000,  0.00000,  0.00000,  0.08383},
        {-0.56432, -0.45242, -0.32135, -0.10299, 0.22705,  0.66147,  0.65262,  0.64060,  0.70187,
         -0.36187, -0.67770, 0.00000,  0.00000,  -0.09132, -0.05605, -0.06988, -0.26278, -0.49429,
         -0.33022, -0.24463, -0.20364, -0.24129, 0.00000,  0.00000,  0.00000,  0.04194},
    },
    {0.00000, 0.00636, -0.00736, -0.00987},
};

}  // namespace ludo
