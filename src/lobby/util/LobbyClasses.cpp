#include "lobby/util/LobbyClasses.h"

#include "lobby/layout/extensions/ChipSpin.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

namespace lumi {

void registerLobbyElements(ReflectRegistry& registry) {
    if (registry.findClass("layout.extensions.ChipSpin")) return;
    registry.add(ReflectClassBuilder<ChipSpin>("layout.extensions.ChipSpin")
                     .group(kLayoutElements)
                     .extends<Sprite>()
                     .constructor<>());
}

}  // namespace lumi
