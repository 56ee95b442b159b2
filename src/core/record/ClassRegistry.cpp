/*
 * Maps full names to class descriptions it does not own, so an added description must outlive the
 * table.
 */
#include "core/record/ClassRegistry.h"

#include "platform/error/Error.h"

namespace lumi {

void ClassRegistry::add(const ClassInfo& cls) {
    // try_emplace leaves an existing entry alone, so a refused class does not displace the first
    // one.
    auto [it, added] = byName_.try_emplace(cls.fullName(), &cls);
    if (!added && it->second != &cls)
        throw Error("Class name \"" + cls.fullName() + "\" is already taken by another class", 0, "ArgumentError");
}

const ClassInfo* ClassRegistry::find(std::string_view fullName) const {
    auto it = byName_.find(fullName);
    return it == byName_.end() ? nullptr : it->second;
}

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

}  // namespace lumi
