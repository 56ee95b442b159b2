#pragma once

#include <map>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class IAssetMediator;

// The style templates of a layout, as the views that host it read them: the first direct child
// of the root whose "params" "name" is "Assets" gives its child definitions, or, when it has a
// "customParams" "source" S (a name as the builder reads it: a text, or a number read as its
// text), the root children of the layout named S + "_layout"; each is kept
// under its "params" "name" (a later one of the same name replaces an earlier one, a child
// without a name is no template). Later "Assets" children are ignored.
class LayoutTemplates {
public:
    using Definitions = std::map<std::string, Value, std::less<>>;

    // A root without "children", a direct child before "Assets" without "params", or a missing
    // "Assets" source throws lumi::Error; a layout without "Assets" has no templates.
    static Definitions read(const Value& layoutData, IAssetMediator& assets);
};

}  // namespace lumi
