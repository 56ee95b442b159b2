/*
 * Binds the data names of the global settings to the members of GameSettings, on top of the id and
 * minimum client version from BaseSpec. The whole table is one chain that runs when classInfo is
 * first called; its result is kept in a static and returned from then on. No setting is checked or
 * interpreted here: the member types decide what form each one takes.
 */
#include "server/dataModel/spec/GameSettings.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& GameSettings::classInfo() {
    using G = GameSettings;
    // The compiler cannot tell whether a name and its member belong together: featureLobbySpecId
    // and moreGamesFeatureLobbySpecId are both int32_t, so a swapped pair would build and exchange
    // the two settings. A new setting needs both a member in the class and a line here; without
    // the line this description does not know it.
    static const ClassInfo info = RecordClass<G>("dataModel.spec.GameSettings")
                                      .extends<BaseSpec>()
                                      .field("startingChips", &G::startingChips)
                                      .field("migrationChipsBonus", &G::migrationChipsBonus)
                                      .field("prizeWheelResetTime", &G::prizeWheelResetTime)
                                      .field("slotsFeaturedGameMinLevel", &G::slotsFeaturedGameMinLevel)
                                      .field("slotsNewGameDurationInDays", &G::slotsNewGameDurationInDays)
                                      .field("slotsUpdatedGameDurationInDays", &G::slotsUpdatedGameDurationInDays)
                                      .field("showStoreOnLoginLevel", &G::showStoreOnLoginLevel)
                                      .field("showSuperWheelAfterDailyLevel", &G::showSuperWheelAfterDailyLevel)
                                      .field("hourlyBonusAmount", &G::hourlyBonusAmount)
                                      .field("packageBaseAmounts", &G::packageBaseAmounts)
                                      .field("featureLobbySpecId", &G::featureLobbySpecId)
                                      .field("moreGamesFeatureLobbySpecId", &G::moreGamesFeatureLobbySpecId)
                                      .field("featureLobbySpecExperiments", &G::featureLobbySpecExperiments)
                                      .field("moreGamesFeatureLobbySpecExperiments", &G::moreGamesFeatureLobbySpecExperiments)
                                      .field("slotsLobbySpecIds", &G::slotsLobbySpecIds)
                                      .field("slotsLobbyHighLimitSpecIds", &G::slotsLobbyHighLimitSpecIds)
                                      .field("slotsLobbyVideoPokerSpecIds", &G::slotsLobbyVideoPokerSpecIds)
                                      .field("slotsLobbyBlackjackSpecIds", &G::slotsLobbyBlackjackSpecIds)
                                      .field("slotsLobbySlotsTournamentSpecIds", &G::slotsLobbySlotsTournamentSpecIds)
                                      .field("slotsLobbySpecExperiments", &G::slotsLobbySpecExperiments)
                                      .field("daysUntilRateAppReprompt", &G::daysUntilRateAppReprompt)
                                      .field("storeLayouts", &G::storeLayouts)
                                      .field("productStoreSpecExperiments", &G::productStoreSpecExperiments)
                                      .field("ftueSlotSpecExperiments", &G::ftueSlotSpecExperiments)
                                      .field("tournamentLockedLevel", &G::tournamentLockedLevel)
                                      .field("saleMultiplier", &G::saleMultiplier)
                                      .field("levelsToPromptRateAppOn", &G::levelsToPromptRateAppOn)
                                      .field("bigWinsToPromptRateAppOn", &G::bigWinsToPromptRateAppOn)
                                      .build();
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it.
    return info;
}

}  // namespace lumi
