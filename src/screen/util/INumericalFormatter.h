#pragma once

#include <string>

namespace lumi {

// What every number display writes its amounts through: chips, prizes, bets, levels, places.
class INumericalFormatter {
public:
    virtual ~INumericalFormatter() = default;
    virtual std::string format(double value) const = 0;
};

}  // namespace lumi
