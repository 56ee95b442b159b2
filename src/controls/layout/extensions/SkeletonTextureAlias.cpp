/*
 * Reads a data object into a map from path to texture name and answers lookups from it, an
 * unmapped path coming back unchanged.
 */
#include "controls/layout/extensions/SkeletonTextureAlias.h"

#include "platform/value/Object.h"

namespace lumi {

SkeletonTextureAlias::SkeletonTextureAlias(const Value& map) : dictionary_(dictionaryFrom(map)) {}

std::string SkeletonTextureAlias::eval(std::string_view path) const {
    // The map's transparent comparator lets the view be looked up without building a string first.
    const auto found = dictionary_.find(path);
    return found != dictionary_.end() ? found->second : std::string(path);
}

SkeletonTextureAlias::Dictionary SkeletonTextureAlias::dictionaryFrom(const Value& map) {
    Dictionary out;
    const auto object = map.asObject();
    if (!object) return out;
    for (const auto& [path, name] : object->members()) {
        if (auto text = name.asString()) out[path.str()] = std::string(*text);
    }
    return out;
}

}  // namespace lumi
