#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class IAssetMediator;
class ReflectRegistry;

// A name as layouts write it: a text, or a number read as its text; anything else is no name.
std::string layoutNameText(const Value& v);

// The objects of a layout that are not elements but resources, named by their "cls": textures,
// atlases, 3- and 9-slice textures, XML and JSON resources, list and hierarchical collections
// over the data given, and the asset lookup itself. They need no "customParams"; the result
// stands where the object stands (a property value or a constructor argument).
class LayoutResourceObjects {
public:
    struct Resolved {
        Value value;
        std::string error;  // empty when the resource was found
    };

    static bool isResourceClass(std::string_view cls);

    LayoutResourceObjects(const ReflectRegistry& registry, std::shared_ptr<IAssetMediator> assets);

    // A texture that is missing gives the lookup's stand-in; a missing atlas, XML or JSON
    // resource gives an error ("Atlas <name> not found"), and so does a texture list, which
    // the lookup does not offer.
    Resolved resolve(std::string_view cls, const Value& definition) const;

private:
    Resolved slices(std::string_view cls, const Value& definition) const;

    const ReflectRegistry& registry_;
    std::shared_ptr<IAssetMediator> assets_;
};

}  // namespace lumi
