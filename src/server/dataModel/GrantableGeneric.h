#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// One grant inside a reward's list, as the server sends it. Only chips grants are counted by
// the client; the other fields are carried as received.
class GrantableGeneric : public Record {
    LUMI_RECORD(GrantableGeneric)

    static constexpr std::string_view CHIPS_CLASS = "com.vantrelgames.slots.ChipsGrant";
    static constexpr std::string_view GET_CHIPS_GIFT = "com.vantrelgames.slots.ChipsGrant";
    static constexpr std::string_view GRANT_XP_REWARD = "com.vantrelgames.slots.rewards.GrantXPReward";
    static constexpr std::string_view GRANT_CHIPS_REWARD = "com.vantrelgames.slots.rewards.GrantChipReward";

    std::optional<std::string> _t;
    double specId = std::numeric_limits<double>::quiet_NaN();
    int32_t quantity = 1;
    // The grant's server class; the mapper reads the class of the record from the same key
    // but leaves the text in place, so it is copied here as a field.
    std::optional<std::string> _type;
    int32_t amount = 0;
    int32_t spins = 0;
    int32_t xp = 0;

    std::string grantType() const { return _type.value_or(std::string()); }

    // The chips of a reward's list: the amounts of its chips grants and nothing of any other
    // class (a chip-reward grant included).
    static double chipsOf(const std::vector<std::shared_ptr<GrantableGeneric>>& grants);
};

}  // namespace lumi
