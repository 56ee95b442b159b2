#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// One annotation on a field or a class, such as ElementType(pkg = "dataModel.slots") or
// Transient: a name and its arguments in order, each with a key or, for a positional
// argument, an empty key.
struct Annotation {
    using Argument = std::pair<std::string, Value>;

    std::string name;
    std::vector<Argument> args;

    // The argument with that key, or null.
    const Value* arg(std::string_view key) const {
        for (const auto& [k, v] : args)
            if (!k.empty() && k == key) return &v;
        return nullptr;
    }
    // The argument at that position when it has no key, or null.
    const Value* arg(std::size_t position) const {
        if (position >= args.size() || !args[position].first.empty()) return nullptr;
        return &args[position].second;
    }
};

// The first annotation of that name in the list, or null: a later one of the same name is
// never read.
inline const Annotation* findAnnotation(const std::vector<Annotation>& list, std::string_view name) {
    for (const auto& a : list)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace lumi
