#pragma once

#include <map>
#include <optional>
#include <string>

#include "social/service/NamedValues.h"

namespace lumi::testing {

// Named values kept in a map the test owns (and outlives the services with).
inline NamedValues namedValuesOver(std::map<std::string, std::string>& values) {
    NamedValues named;
    named.read = [&values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
    named.write = [&values](const std::string& name, const std::string& value) { values[name] = value; };
    return named;
}

}  // namespace lumi::testing
