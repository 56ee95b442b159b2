#pragma once

#include <cstdint>

namespace lumi {

// A table action that tells a seat's chips after it; the table's action commands set them on
// the seat (and on the player's table balance for the player's own seat).
class ChipsActionData {
public:
    virtual ~ChipsActionData() = default;
    virtual int32_t seat() const = 0;
    virtual double chips() const = 0;
};

}  // namespace lumi
