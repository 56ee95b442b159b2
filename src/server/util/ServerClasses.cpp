/*
 * Fills a class table with the record types of the server layer, so that one call makes the whole
 * set known to the registry. The work is a run of add calls on the registry passed in, grouped by
 * where the records are used; nothing is kept here between calls. Record types go in as template
 * arguments, which is why the headers of so many data models are included. The writer interface is
 * the exception and goes in through its class description.
 */
#include "server/util/ServerClasses.h"

#include "core/dataModel/event/BaseEvent.h"
#include "core/dataModel/event/PlayerEvent.h"
#include "core/record/ClassRegistry.h"
#include "core/record/JsonWriter.h"
#include "core/util/i18n/Translation.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/dataModel/AdSegmentData.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/ChallengeCompletedReward.h"
#include "server/dataModel/ChipAmountData.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/AppId.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/BaseGameData.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/CreateUserResponse.h"
#include "server/dataModel/FreeSpins.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/GetImageUploadCredentialsResponse.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/LeaveResponse.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/Login.h"
#include "server/dataModel/LoginData.h"
#include "server/dataModel/LoginHistory.h"
#include "server/dataModel/Order.h"
#include "server/dataModel/PackageBonus.h"
#include "server/dataModel/PendingReward.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "server/dataModel/PlayerCurrency.h"
#include "server/dataModel/PlayerDay.h"
#include "server/dataModel/PlayerEmail.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/dataModel/PlayerPaymentInfo.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/dataModel/PlayerSummary.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/dataModel/RewardTicketPendingReward.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/dataModel/ProductData.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/dataModel/Response.h"
#include "server/dataModel/RewardTicketResponse.h"
#include "server/dataModel/SlotsPlayer.h"
#include "server/dataModel/SuperWheelSettings.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/Version.h"
#include "server/dataModel/ViralRequestPendingReward.h"
#include "server/dataModel/WheelPendingReward.h"
#include "server/dataModel/ViralRequestTrackingRecord.h"
#include "server/dataModel/action/ActionData.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/dataModel/spec/BaseTheme.h"
#include "server/dataModel/spec/Experiment.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/dataModel/spec/Theme.h"
#include "server/model/BetablePlayerModel.h"
#include "server/model/User.h"

namespace lumi {

// Runs straight through with no condition, so a caller gets the full set or, if an add throws, the
// groups up to that point. A new record type needs two changes here: its header among the includes
// and its name in one of the lists. The lists are only grouped for reading, as all of them end up
// in the same registry.
void registerServerClasses(ClassRegistry& registry) {
    // General records come first: the answer envelope and version, the events, the specs and
    // themes, the startup data and the translation. Base types stand ahead of the types named
    // after them, BaseEvent before PlayerEvent and BaseTheme before Theme, and in the later calls
    // PendingReward comes before the particular kinds of reward. The JsonWriter added at the end
    // is the one from core/record, not the platform/json header of the same name that valueText
    // uses.
    registry.add<Response, Version, BaseEvent, PlayerEvent, PendingRewardNotification, BaseSpec, GameSettings, LevelSpec,
                 BaseTheme, Theme, StartupData, Translation>();
    // The player's records.
    registry.add<User, ProductData, PlayerIdentity, PlayerSummary, Login, LoginHistory, AppId, PlayerCurrency,
                 PlayerEmail, PlayerSettingsData, SlotsPlayer, FreeSpins, GameReference, AdSegmentData, Experiment>();
    // The records the player model holds.
    registry.add<PendingReward, PrizeWheelPendingReward, LobbyData, SuperWheelSettings, FreeChipSpec, Challenge,
                 CompetitionSummary, CompetitionPlayer, BankData, ViralRequestTrackingRecord, BaseGameData, PackageBonus,
                 PlayerPaymentInfo, PlayerDay, Order, BetablePlayerModel>();
    // The inbox's kinds of reward read by the slot screen, the social services and the lobby,
    // their grants, a claim and a claim's answer.
    registry.add<LevelUpPendingAward, RateAppPendingAward, AdViewPendingReward, TournamentPendingReward,
                 ViralRequestPendingReward, GrantableGeneric, PendingRewardClaim, AcceptPendingRewardResult>();
    // The other kinds of the inbox and the level-scaled chip amount that data may name.
    registry.add<WheelPendingReward, SuperWheelPendingReward, CompetitionPendingReward, ChallengeCompletedReward,
                 PromotionPendingReward, RewardTicketPendingReward, ChipAmountData>();
    // The answers of the login, player, game and image upload services.
    registry.add<LoginData, CreateUserResponse, LeaveResponse, RewardTicketResponse, GetImageUploadCredentialsResponse>();
    // The game-action records.
    registry.add<ActionData>();
    // Fields may be declared with the writer interface; data names it as a class of its own.
    registry.add(JsonWriter::classInfo());
}

}  // namespace lumi
