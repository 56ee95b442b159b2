/*
 * Gathers a layout's style templates into a map by name. read walks the root children up to the
 * first one named "Assets", then passes either that child's own children or those of the
 * sub-layout it names to collect. Broken input ends in a LayoutError thrown by fail.
 */
#include "screen/layout/LayoutTemplates.h"

#include "platform/error/Error.h"
#include "platform/value/Array.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/layout/IAssetMediator.h"
#include "screen/layout/LayoutResourceObjects.h"

namespace lumi {
namespace {

[[noreturn]] void fail(const std::string& what) { throw Error("Layout: " + what, 0, "LayoutError"); }

// Looks at direct children only, so a named element nested deeper is no template. A value that is
// no list adds nothing.
void collect(const Value& children, LayoutTemplates::Definitions& out) {
    const Ref<Array> list = children.asArray();
    if (!list) return;
    for (const Value& child : list->dense)
        if (auto name = child["params"]["name"].asString()) out[std::string(*name)] = child;
}

}  // namespace

LayoutTemplates::Definitions LayoutTemplates::read(const Value& layoutData, IAssetMediator& assets) {
    Definitions templates;
    const Ref<Array> roots = layoutData["layout"]["children"].asArray();
    if (!roots) fail("the root element has no \"children\"");
    for (std::size_t i = 0; i < roots->size(); ++i) {
        const Value child = roots->at(i);
        if (!child["params"].borrowObject()) fail("root child " + std::to_string(i) + " has no \"params\"");
        if (child["params"]["name"].asString() != "Assets") continue;
        // Read as the builder reads it, so that the templates are the children it appended.
        const std::string name = layoutNameText(child["customParams"]["source"]);
        if (!name.empty()) {
            const Value external = assets.getExternalData(name);
            if (external.isNullish()) fail("the templates' sub-layout " + name + "_layout is missing");
            collect(GameUIBuilder::readLayout(external)["layout"]["children"], templates);
        } else {
            collect(child["children"], templates);
        }
        // Stopping here also ends the "params" check, so root children after "Assets" may lack
        // them.
        break;
    }
    return templates;
}

}  // namespace lumi
