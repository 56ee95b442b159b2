/*
 * Holds one order as plain data in which most unset numbers can be told from zero.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// One store order of a payment day.
class Order : public Record {
    LUMI_RECORD(Order)

    std::optional<std::string> currency;
    // NaN compares unequal even to itself, so an unset id must be tested with std::isnan.
    double orderId = std::numeric_limits<double>::quiet_NaN();
    double price = std::numeric_limits<double>::quiet_NaN();
    double productId = std::numeric_limits<double>::quiet_NaN();
    // An integer has no NaN, so an unset quantity looks like a quantity of 0.
    int32_t quantity = 0;
    double timestamp = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumi
