/*
 * Holds one bonus as public members that a caller fills directly or through create(). The source
 * is free text: the constants fix spellings for it, but the type does not restrict it to them.
 * Expiration is data too, which a reader must compare with server time.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// A multiplier on a store package from one source, until its expiration (server time).
class PackageBonus : public Record {
    LUMI_RECORD(PackageBonus)

    static constexpr std::string_view SOURCE_BUST_OUT = "BUST_OUT";
    static constexpr std::string_view SOURCE_NEW_BUYER = "NEW_BUYER";
    static constexpr std::string_view SOURCE_LOSING_STREAK = "LOSING_STREAK";
    static constexpr std::string_view SOURCE_WINNING_STREAK = "WINNING_STREAK";
    static constexpr std::string_view SOURCE_HOLIDAY_50 = "HOLIDAY_50";
    // This text and the next end in "WINNER" and "LOSER", unlike the constant names, so compare
    // with the constants and not with text derived from their names.
    static constexpr std::string_view SOURCE_TOURNAMENT_WIN = "TOURNAMENT_WINNER";
    static constexpr std::string_view SOURCE_TOURNAMENT_LOSE = "TOURNAMENT_LOSER";
    static constexpr std::string_view SOURCE_NON_BUYER = "NON_BUYER";
    static constexpr std::string_view SOURCE_BUYER_UPSELL = "BUYER_UPSELL";

    static std::shared_ptr<PackageBonus> create(int32_t specId, double multiplier, std::optional<Date> expiration,
                                                std::string_view source);

    int32_t packageSpecId = 0;
    // NaN until set, and it carries through a multiplication, so an unset multiplier does not pass
    // for a real one.
    double bonusMultiplier = std::numeric_limits<double>::quiet_NaN();
    std::optional<Date> expiration;
    std::optional<std::string> source;
};

}  // namespace lumi
