#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"

namespace lumi {

// The result of a pick or wheel bonus game: its stages in order (stage numbers index them) and
// the progressive jackpots won inside it, handed on with the game's summary.
class PickBonusGameOutcome : public BonusOutcome {
    LUMI_RECORD(PickBonusGameOutcome)

    static constexpr std::string_view TYPE = "PickBonusResult";

    std::vector<std::shared_ptr<PickStageOutcome>> stages;
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> jackpotsWon;
    // The remaining picks start afresh when the game moves to another stage.
    bool resetPicksOnStageTransition = false;
    // Every stage's board is revealed at the end.
    bool revealAllStagesOnOutro = false;

    std::string bonusOutcomeType() const override { return std::string(TYPE); }
};

}  // namespace lumi
