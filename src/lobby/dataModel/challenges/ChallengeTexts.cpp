/*
 * Holds the wording and icon choice that the challenge kinds have in common. machine() decides
 * whether a challenge is tied to a known machine, icon() builds on that answer, and winChips()
 * joins number() and plural().
 */
#include "lobby/dataModel/challenges/ChallengeTexts.h"

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

std::string ChallengeTexts::number(double value) {
    DefaultNumberFormatter formatter;
    // The empty abbreviation keeps large goals written out in full.
    formatter.setAbbreviation(std::string());
    return formatter.format(value);
}

std::string ChallengeTexts::plural(const Challenge& challenge, const std::string& ending) {
    return challenge.goalValue > 1 ? ending : std::string();
}

std::shared_ptr<SlotMachineSpec> ChallengeTexts::machine(const Challenge& challenge) {
    const auto id = challenge.boundSpecId();
    if (!id || !challenge.gameSpecs) return nullptr;
    return challenge.gameSpecs->getSpecAs<SlotMachineSpec>("SlotMachineSpec", *id);
}

std::string ChallengeTexts::icon(const Challenge& challenge, const std::string& unbound) {
    if (const auto spec = machine(challenge)) return MACHINE_ICON_PREFIX + spec->theme();
    return unbound;
}

std::string ChallengeTexts::winChips(const Challenge& challenge, bool isPMX) {
    // A goal of 1 gives "Win 1 chip" and a goal of 500 gives "Win 500 chips", or "coins" when
    // isPMX is set.
    return "Win " + number(challenge.goalValue) + (isPMX ? " coin" : " chip") + plural(challenge, "s");
}

}  // namespace lumi
