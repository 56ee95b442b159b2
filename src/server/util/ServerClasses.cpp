#include "server/util/ServerClasses.h"

#include "core/dataModel/event/PlayerEvent.h"
#include "core/record/ClassRegistry.h"
#include "server/dataModel/BaseGameData.h"
#include "server/dataModel/Response.h"
#include "server/dataModel/action/ActionData.h"
#include "server/dataModel/Version.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/dataModel/spec/BaseTheme.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/dataModel/spec/Theme.h"

namespace lumi {

void registerServerClasses(ClassRegistry& registry) {
    registry.add<Response, Version, PlayerEvent, BaseSpec, GameSettings, LevelSpec, BaseTheme, Theme, StartupData,
                 BaseGameData, ActionData>();
}

}  // namespace lumi
