#pragma once

#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// One action link of a feed post: its label and where it leads.
class FeedActionData : public Record {
    LUMI_RECORD(FeedActionData)

    std::optional<std::string> name;
    std::optional<std::string> link;
};

}  // namespace lumi
