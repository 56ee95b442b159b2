#pragma once

#include <cstdint>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// The server's override of the super wheel: the wheel's values and its store product.
class SuperWheelSettings : public Record {
    LUMI_RECORD(SuperWheelSettings)

    std::vector<double> slices;
    int32_t productID = 0;
};

}  // namespace lumi
