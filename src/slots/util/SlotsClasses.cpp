#include "slots/util/SlotsClasses.h"

#include "core/record/ClassRegistry.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"

namespace lumi {

void registerSlotsClasses(ClassRegistry& registry) {
    // The slot machine spec and its parts.
    registry.add<ProgressiveTierSpec>();
}

}  // namespace lumi
