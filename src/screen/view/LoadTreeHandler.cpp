/*
 * Weighs an element's variant against the player's tags to allow or veto its creation.
 */
#include "screen/view/LoadTreeHandler.h"

#include "core/record/Coercion.h"
#include "server/dataModel/spec/Experiment.h"

namespace lumi {

bool LoadTreeHandler::onBeforeCreate(const Value& definition) {
    const Value variant = definition["customParams"]["variant"];
    if (variant.isNullish()) return true;
    // Other value kinds become text before matching.
    const std::string tag = Coercion::toText(variant);
    return tag.empty() || Experiment::hasVariant(tags_, tag);
}

}  // namespace lumi
