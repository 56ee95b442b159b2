#include "screen/layout/LayoutClasses.h"

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/layout/IAssetMediator.h"

namespace lumi {

void registerLayoutClasses(ReflectRegistry& registry) {
    registry.add(ReflectClassBuilder<IAssetMediator>("layout.engine.IAssetMediator").interface());
}

}  // namespace lumi
