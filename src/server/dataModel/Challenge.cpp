/*
 * Registers the six fields of a challenge that come from data, while gameSpecs and details stay
 * out of that list and are filled by initialize.
 */
#include "server/dataModel/Challenge.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "server/dataModel/spec/IGameSpecs.h"

namespace lumi {

const ClassInfo& Challenge::classInfo() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const ClassInfo info = RecordClass<Challenge>("dataModel.challenges.Challenge")
                                      .field("challengeID", &Challenge::challengeID)
                                      .field("gameSpecID", &Challenge::gameSpecID)
                                      .field("goalValue", &Challenge::goalValue)
                                      .field("progression", &Challenge::progression)
                                      .field("rewardAmount", &Challenge::rewardAmount)
                                      .field("reward", &Challenge::reward)
                                      .pkg("dataModel")
                                      .build();
    return info;
}

std::optional<int32_t> Challenge::boundSpecId() const {
    // Tested before the coercion, so a null or text id cannot turn into a machine number.
    if (!gameSpecID.isNumber()) return std::nullopt;
    return Coercion::toInt32(gameSpecID);
}

void Challenge::initialize(std::shared_ptr<IGameSpecs> specs, bool isPMX) {
    // Stored first, because buildDetails receives only isPMX and an override can reach the specs
    // only through this member.
    gameSpecs = std::move(specs);
    details = buildDetails(isPMX);
}

}  // namespace lumi
