/*
 * Merges the four class lists, tests each row against its creator and puts the failures into text.
 * The list from allReferences() can go straight into check(), whose result answers ok() and
 * report(); check() itself keeps no state and works on the references, resolvers and built
 * subsystems it is given.
 */
#include "core/util/ClassReferenceCheck.h"

#include <unordered_map>

#include "core/util/BlackjackClassReferences.h"
#include "core/util/ClassReferences.h"
#include "core/util/CommonClassReferences.h"
#include "core/util/SlotsClassReferences.h"
#include "platform/error/Error.h"

namespace lumi {

std::vector<ClassReference> ClassReferenceCheck::allReferences() {
    std::vector<ClassReference> out;
    std::unordered_map<std::string_view, ClassReference> seen;
    for (const auto* list : {&BlackjackClassReferences::classes(), &ClassReferences::classes(),
                             &SlotsClassReferences::classes(), &CommonClassReferences::classes()}) {
        for (const ClassReference& ref : *list) {
            // emplace() leaves an earlier row in place, so a repeated name is compared with its
            // first listing; all four fields count, and a differing subsystem alone raises the
            // Error.
            auto [it, added] = seen.emplace(ref.name, ref);
            if (added) {
                out.push_back(ref);
            } else if (!(it->second == ref)) {
                throw Error("The class " + std::string(ref.name) + " is listed with two different creators or names");
            }
        }
    }
    return out;
}

ClassReferenceCheck::Result ClassReferenceCheck::check(const std::vector<ClassReference>& references,
                                                       const std::map<ClassCreator, Resolver>& resolvers,
                                                       const std::set<int>& builtSubsystems) {
    Result result;
    for (const ClassReference& ref : references) {
        auto it = resolvers.find(ref.creator);
        // An empty resolver is tested for first, since calling an empty std::function throws.
        if (it != resolvers.end() && it->second && it->second(ref.fullName)) continue;
        auto& bucket = builtSubsystems.count(ref.subsystem) ? result.unresolved : result.pending;
        // The group is created only with its first name, so ok() can go by whether the map is
        // empty.
        bucket[ref.subsystem].emplace_back(ref.name);
    }
    return result;
}

std::string ClassReferenceCheck::Result::report() const {
    std::string out;
    auto write = [&out](const std::map<int, std::vector<std::string>>& groups, std::string_view kind) {
        for (const auto& [subsystem, names] : groups) {
            out += "subsystem " + std::to_string(subsystem) + " (" + std::string(kind) + "):";
            for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : " ") + names[i];
            out += "\n";
        }
    };
    // Unresolved groups come first, and each map runs by rising subsystem number; without failures
    // the text is empty.
    write(unresolved, "unresolved");
    write(pending, "pending");
    return out;
}

}  // namespace lumi
