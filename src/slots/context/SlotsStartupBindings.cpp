#include "slots/context/SlotsStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "slots/util/SlotsClasses.h"

namespace lumi {

void addSlotsStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext&) {
        // Specs, reel sets and answers are made by the names the data gives them.
        registerSlotsClasses(ClassRegistry::shared());
    });
}

}  // namespace lumi
