#pragma once

#include <memory>
#include <string>

namespace lumi {

class Challenge;
class SlotMachineSpec;

// What the challenge kinds share when they write their task texts and name their icons.
class ChallengeTexts {
public:
    static constexpr const char* CHIP_ICON = "DM_Icon_Chip";
    static constexpr const char* SEVEN_ICON = "DM_Icon_Seven";
    static constexpr const char* TROPHY_ICON = "DM_Icon_Trophy";
    static constexpr const char* BIG_WIN_ICON = "DM_Icon_BigWin";
    static constexpr const char* MACHINE_ICON_PREFIX = "TC_";

    // A whole number with the locale's digit grouping and no magnitude suffix.
    static std::string number(double value);
    // The ending when the goal is more than one, else nothing.
    static std::string plural(const Challenge& challenge, const std::string& ending);
    // The machine the challenge is bound to, when its id is a number and the spec store holds
    // it; a machine the store lacks reads as any machine.
    static std::shared_ptr<SlotMachineSpec> machine(const Challenge& challenge);
    // The machine's card texture when bound to one, else the kind's own icon.
    static std::string icon(const Challenge& challenge, const std::string& unbound);
    // "Win N chip(s)" ("coin" in the second product variant).
    static std::string winChips(const Challenge& challenge, bool isPMX);
};

}  // namespace lumi
