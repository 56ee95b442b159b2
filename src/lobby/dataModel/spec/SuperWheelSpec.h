#pragma once

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The super wheel's wedges and product in the static data (id 1), by experiment: each
// dictionary maps an experiment tag ("exp.super_wheel_values." or "exp.super_wheel_product."
// and a variant) or "default" to its entry. Kept as the data gives them.
class SuperWheelSpec : public BaseSpec {
    LUMI_RECORD(SuperWheelSpec)

    // Tag to a list of entries, each of whose "element" is one wedge value.
    Value weightedWheels;
    // Tag to the spec id of the store package that buys a spin.
    Value productID;
};

}  // namespace lumi
