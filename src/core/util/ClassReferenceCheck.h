#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/ClassReference.h"

namespace lumi {

// Walks the class reference lists and asks each class's creator whether it can make the class
// by the name its data uses.
class ClassReferenceCheck {
public:
    // Whether the creator resolves that full name.
    using Resolver = std::function<bool(std::string_view fullName)>;

    struct Result {
        // By subsystem: the names whose creator cannot resolve them, in the subsystems built.
        std::map<int, std::vector<std::string>> unresolved;
        // By subsystem: the names not resolved yet, in subsystems not built yet.
        std::map<int, std::vector<std::string>> pending;
        bool ok() const { return unresolved.empty(); }
        // One line per subsystem: "subsystem 5 (pending): Bonus, BonusMatch".
        std::string report() const;
    };

    // The four lists as one, each class once in the order of first listing: a class that stands
    // in several lists is one class. Two listings of one name that disagree raise an Error.
    static std::vector<ClassReference> allReferences();

    // Each reference is asked of the resolver of its creator; a creator without a resolver
    // resolves nothing.
    static Result check(const std::vector<ClassReference>& references,
                        const std::map<ClassCreator, Resolver>& resolvers, const std::set<int>& builtSubsystems);
};

}  // namespace lumi
