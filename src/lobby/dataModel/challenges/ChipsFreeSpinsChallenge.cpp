/*
 * Adds the bonus source to the text of the chip challenge, while the icon is inherited from it.
 */
#include "lobby/dataModel/challenges/ChipsFreeSpinsChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& ChipsFreeSpinsChallenge::classInfo() {
    static const ClassInfo info = RecordClass<ChipsFreeSpinsChallenge>("dataModel.challenges.ChipsFreeSpinsChallenge")
                                      .extends<ChipsChallenge>()
                                      .build();
    return info;
}

std::string ChipsFreeSpinsChallenge::buildDetails(bool isPMX) const {
    const auto spec = ChallengeTexts::machine(*this);
    // The null test must come first, as the flag is read from the spec. A goal of 500 on a respin
    // machine reads "Win 500 chips from Respin Bonuses"; with no known machine both bonus kinds
    // are named.
    const char* from = !spec ? " from Free Spin or Respin Bonuses"
                       : spec->freeSpinsAreRespins ? " from Respin Bonuses"
                                                   : " from Free Spin Bonuses";
    return ChipsChallenge::buildDetails(isPMX) + from;
}

}  // namespace lumi
