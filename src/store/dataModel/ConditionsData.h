#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// When and how a promotion shows: the games it is limited to or kept from (by the spec id of
// the player's last game), the packages it offers, its screen and extra bundle (for a card,
// the card's texture), its priority (lower first), whether it pushes the others aside, its
// trigger names, how many matching triggers pass between two showings and for how many
// minutes a showing keeps it alive.
class ConditionsData : public Record {
    LUMI_RECORD(ConditionsData)

    std::optional<std::vector<double>> includedSpecs;
    std::optional<std::vector<double>> excludedSpecs;
    std::optional<std::vector<double>> productSpecs;
    std::string templateName;
    std::string layout;
    double priority = 1;
    bool clobber = false;
    std::optional<std::vector<std::string>> triggers;
    double showEvery = 0;
    int32_t showDuration = 0;

    // Whether the promotion may show after the given last game (its spec id; none before the
    // first game): listed when a list of included games is set, else not listed when a list
    // of excluded games is set, else always.
    bool passesSpecFilter(std::optional<double> lastGameSpecId) const;
    // Whether the trigger is one of the promotion's, matched exactly.
    bool hasTrigger(std::string_view trigger) const;
};

}  // namespace lumi
