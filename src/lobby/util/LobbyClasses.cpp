#include "lobby/util/LobbyClasses.h"

#include "core/record/ClassRegistry.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/dataModel/LobbyPageData.h"
#include "lobby/dataModel/LobbyTournamentData.h"
#include "lobby/dataModel/spec/FeaturedGameSpec.h"

namespace lumi {

void registerLobbyClasses(ClassRegistry& registry) {
    registry.add<FeaturedGameSpec, LobbyCardData, LobbyTournamentData, LobbyPageData>();
}

}  // namespace lumi
