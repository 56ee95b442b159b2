#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The global settings of the game (id 1). The maps of experiment variants ("...Experiments",
// migrationChipsBonus, saleMultiplier, storeLayouts) are read through the experiment lookup,
// with their "default" entry or the plain field of the same meaning as the fallback. Maps are
// kept as the data gives them; a missing one is none.
class GameSettings : public BaseSpec {
    LUMI_RECORD(GameSettings)

    Value startingChips;
    Value migrationChipsBonus;
    // Milliseconds from the last daily prize wheel reward to the next daily spin (20 h).
    int32_t prizeWheelResetTime = 72000000;
    int32_t slotsFeaturedGameMinLevel = 5;
    int32_t slotsNewGameDurationInDays = 30;
    int32_t slotsUpdatedGameDurationInDays = 10;
    int32_t showStoreOnLoginLevel = 2;
    int32_t showSuperWheelAfterDailyLevel = 2;
    Value hourlyBonusAmount;
    Value packageBaseAmounts;
    int32_t featureLobbySpecId = 0;
    int32_t moreGamesFeatureLobbySpecId = 0;
    Value featureLobbySpecExperiments;
    Value moreGamesFeatureLobbySpecExperiments;
    Ref<Array> slotsLobbySpecIds;
    Ref<Array> slotsLobbyHighLimitSpecIds;
    Ref<Array> slotsLobbyVideoPokerSpecIds;
    Ref<Array> slotsLobbyBlackjackSpecIds;
    Ref<Array> slotsLobbySlotsTournamentSpecIds;
    Value slotsLobbySpecExperiments;
    int32_t daysUntilRateAppReprompt = 1;
    Value storeLayouts;
    Value productStoreSpecExperiments;
    Value ftueSlotSpecExperiments;
    int32_t tournamentLockedLevel = 5;
    Value saleMultiplier;
    std::vector<int32_t> levelsToPromptRateAppOn{3, 5, 7, 10, 12, 14, 20};
    std::vector<int32_t> bigWinsToPromptRateAppOn{3, 5, 7, 10, 12, 14, 20};
};

}  // namespace lumi
