// RuleCore: every rule function of the match in one include.
//
// The decisions of a match as plain functions of plain state (MatchState, RuleSettings), with no
// engine or picture type: the match layer calls them and adds timers, pictures and sounds, and
// FastMatch plays whole matches through them alone.
//
// Depends on the headers below. Usage: `#include "rules/core/RuleCore.h"`
#pragma once

#include "rules/core/BoardTables.h"
#include "rules/core/CoinLists.h"
#include "rules/core/ComputerLevel.h"
#include "rules/core/ComputerPlayer.h"
#include "rules/core/EasyPlayer.h"
#include "rules/core/FastMatch.h"
#include "rules/core/Finishing.h"
#include "rules/core/HardPlayer.h"
#include "rules/core/HumanChoice.h"
#include "rules/core/MatchObserver.h"
#include "rules/core/MatchState.h"
#include "rules/core/MovePlan.h"
#include "rules/core/Penalty.h"
#include "rules/core/PendingStep.h"
#include "rules/core/PositionValue.h"
#include "rules/core/Positions.h"
#include "rules/core/RollResolution.h"
#include "rules/core/RuleSettings.h"
#include "rules/core/SavedMatch.h"
#include "rules/core/StateHash.h"
#include "rules/core/TurnOrder.h"
#include "rules/core/WinChance.h"
