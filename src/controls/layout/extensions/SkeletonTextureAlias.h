#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The name map with which one skeleton file serves several looks: each attachment path a
// texture name of its own.
class SkeletonTextureAlias {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    SkeletonTextureAlias() = default;
    explicit SkeletonTextureAlias(Dictionary dictionary) : dictionary_(std::move(dictionary)) {}
    // From a data object of path to texture name; members that are not texts are left out, and
    // anything but an object gives an empty map.
    explicit SkeletonTextureAlias(const Value& map);

    // The texture name mapped to the path, else the path itself.
    std::string eval(std::string_view path) const;

    const Dictionary& dictionary() const { return dictionary_; }
    void setDictionary(Dictionary dictionary) { dictionary_ = std::move(dictionary); }

    static Dictionary dictionaryFrom(const Value& map);

private:
    Dictionary dictionary_;
};

}  // namespace lumi
