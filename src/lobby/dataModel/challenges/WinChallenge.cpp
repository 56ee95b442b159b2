/*
 * Builds the text and icon of a challenge that counts wins, either of any kind or of one level; an
 * empty winLevel selects the first form in both.
 */
#include "lobby/dataModel/challenges/WinChallenge.h"

#include <algorithm>
#include <cctype>

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

const ClassInfo& WinChallenge::classInfo() {
    static const ClassInfo info = RecordClass<WinChallenge>("dataModel.challenges.WinChallenge")
                                      .extends<Challenge>()
                                      .field("winLevel", &WinChallenge::winLevel)
                                      .build();
    return info;
}

std::string WinChallenge::buildDetails(bool isPMX) const {
    if (winLevel.empty()) return "Win " + ChallengeTexts::number(goalValue) + " time" + ChallengeTexts::plural(*this, "s");
    std::string level = winLevel;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(level.begin(), level.end(), level.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // This test relies on the lower-casing above, so "Super" and "SUPER" both become "amazing"
    // when isPMX is set.
    if (isPMX && level == "super") level = "amazing";
    return "Get " + ChallengeTexts::number(goalValue) + " " + level + " Win" + ChallengeTexts::plural(*this, "s");
}

std::string WinChallenge::getIconName() const { return ChallengeTexts::icon(*this, winLevel.empty() ? ChallengeTexts::CHIP_ICON : ChallengeTexts::BIG_WIN_ICON); }

}  // namespace lumi
