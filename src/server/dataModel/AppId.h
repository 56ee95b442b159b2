#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"

namespace lumi {

// The application of a login: a product and the network it ran on, written as one text
// "product:network".
class AppId : public Record {
    LUMI_RECORD(AppId)

    // Splits a non-empty text at its first ":" (the network keeps any later ones); a text
    // without ":" leaves both parts unset.
    void init(std::string_view text);

    std::optional<std::string> product;
    std::optional<std::string> network;
};

}  // namespace lumi
