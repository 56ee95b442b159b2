#include "extras/util/ExtrasClasses.h"

#include "core/record/ClassRegistry.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "slots/dataModel/GameList.h"

namespace lumi {

void registerExtrasClasses(ClassRegistry& registry) {
    registry.add<CompetitionSettingsSpec, CompetitionSpec, Durations, GameList, PrizePool>();
}

}  // namespace lumi
