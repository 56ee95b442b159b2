#pragma once

// The competition static data of the tests: settings 1 naming the competition spec 5, whose
// countdown is 30 s, play 120 s and results 20 s, with 3 seated players needed, and whose
// pool pays 50 %, 20 % and 10 % to places 1 to 3, the rest shared by half the entrants.

#include <memory>

#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "server/dataModel/spec/GameSpecs.h"

namespace lumi::testing {

inline void addCompetitionSpecs(GameSpecs& specs) {
    auto settings = std::make_shared<CompetitionSettingsSpec>();
    settings->setId(1);
    settings->activeSpecId = 5;
    specs.addSpec(settings);
    auto spec = std::make_shared<CompetitionSpec>();
    spec->setId(5);
    spec->durations = std::make_shared<Durations>();
    spec->durations->startDelay = 30;
    spec->durations->duration = 120;
    spec->durations->endGrace = 20;
    spec->playersNeeded = 3;
    spec->prizePool = std::make_shared<PrizePool>();
    spec->prizePool->firstPlace = 0.5;
    spec->prizePool->secondPlace = 0.2;
    spec->prizePool->thirdPlace = 0.1;
    spec->prizePool->eligiblePopulation = 0.5;
    specs.addSpec(spec);
}

}  // namespace lumi::testing
