#pragma once

#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// A social request sent or accepted; records are told apart by their id.
class ViralRequestTrackingRecord : public Record {
    LUMI_RECORD(ViralRequestTrackingRecord)

    std::optional<std::string> id;
};

}  // namespace lumi
