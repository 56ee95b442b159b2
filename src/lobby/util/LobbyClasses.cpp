/*
 * Registers the lobby's record classes in one table and its chip stream element in another, each
 * through its own function.
 */
#include "lobby/util/LobbyClasses.h"

#include "core/record/ClassRegistry.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/dataModel/LobbyPageData.h"
#include "lobby/dataModel/LobbyTournamentData.h"
#include "lobby/dataModel/spec/FeaturedGameSpec.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "lobby/dataModel/spec/PrizeWheelSpec.h"
#include "lobby/dataModel/spec/SuperWheelSpec.h"
#include "lobby/layout/extensions/ChipSpin.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

namespace lumi {

void registerLobbyClasses(ClassRegistry& registry) {
    // A lobby record class left out of this list is not registered by this function.
    registry.add<FeaturedGameSpec, PackageSpec, PrizeWheelSpec, SuperWheelSpec, LobbyCardData, LobbyTournamentData, LobbyPageData>();
}

void registerLobbyElements(ReflectRegistry& registry) {
    // This name has to match the one given to the builder below, or the check would miss an
    // earlier registration.
    if (registry.findClass("layout.extensions.ChipSpin")) return;
    registry.add(ReflectClassBuilder<ChipSpin>("layout.extensions.ChipSpin")
                     .group(kLayoutElements)
                     .extends<Sprite>()
                     .constructor<>());
}

}  // namespace lumi
