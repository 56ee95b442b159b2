#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/record/FieldInfo.h"

namespace lumi {

// Every field of a class with those of its superclasses, superclass fields first; a field
// that a subclass declares again under the same name takes the inherited one's place.
struct FieldTable {
    std::vector<const FieldInfo*> ordered;
    std::unordered_map<std::string, const FieldInfo*> byName;

    const FieldInfo* find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
};

}  // namespace lumi
