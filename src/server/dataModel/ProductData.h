#pragma once

#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// An account's id in one product of the maker.
class ProductData : public Record {
    LUMI_RECORD(ProductData)

    std::optional<std::string> vantId;
};

}  // namespace lumi
