#pragma once

#include <memory>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// What the start-up step gathers once the static data is loaded: every slot machine spec.
class StartupData : public Record {
    LUMI_RECORD(StartupData)

    std::vector<std::shared_ptr<BaseSpec>> slotSpecs;
};

}  // namespace lumi
