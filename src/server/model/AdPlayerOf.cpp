/*
 * Builds the rewarded-video service's view of a player by copying values out of the player model.
 * A missing player id becomes empty text.
 */
#include "server/model/AdPlayerOf.h"

#include "core/record/Coercion.h"
#include "platform/value/Object.h"
#include "server/model/PlayerModel.h"

namespace lumi {

AdPlayer adPlayerOf(const PlayerModel& player) {
    AdPlayer ad;
    ad.playerId = player.playerId().value_or("");
    ad.level = player.level();
    const auto& segment = player.segmentData();
    if (!segment) return ad;
    ad.totalPurchaseAmountInUSD = segment->totalPurchaseAmountInUSD;
    ad.age = segment->age;
    ad.gender = segment->gender;
    // Without a creation date the default of AdPlayer stays.
    if (segment->creationDate) ad.creationDateMs = segment->creationDate->ms;
    // A custom value that is not an object adds nothing; otherwise each member is passed on as
    // text.
    if (const Object* custom = segment->custom.borrowObject()) {
        for (const auto& member : custom->members()) {
            ad.custom.emplace_back(member.first.str(), Coercion::toText(member.second));
        }
    }
    return ad;
}

}  // namespace lumi
