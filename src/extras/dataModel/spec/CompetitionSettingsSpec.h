#pragma once

#include <cstdint>
#include <vector>

#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The competition settings of the static data; the client reads the one with SETTINGS_ID.
// activeSpecId names the CompetitionSpec in force; deadGameTimeout and specIds are carried
// for the server.
class CompetitionSettingsSpec : public BaseSpec {
    LUMI_RECORD(CompetitionSettingsSpec)

    static constexpr int32_t SETTINGS_ID = 1;

    int32_t activeSpecId = 0;
    int32_t deadGameTimeout = 0;
    std::vector<int32_t> specIds;
};

}  // namespace lumi
