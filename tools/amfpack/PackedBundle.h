#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/value/Object.h"

namespace lumi::tools {

// A data bundle read back: the container's members taken by name, whichever order its traits
// list them in and whether they are sealed or dynamic.
struct PackedBundle {
    // The entries: entry name to entry value.
    Ref<Object> index;
    double size = 0;
    std::optional<std::string> error;

    bool ok() const { return !error; }

    static PackedBundle read(std::span<const uint8_t> bytes);
};

}  // namespace lumi::tools
