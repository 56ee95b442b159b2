#include "extras/util/ExtrasClasses.h"

#include "core/record/ClassRegistry.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "extras/layout/extensions/CompetitionPlayerView.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "slots/dataModel/GameList.h"

namespace lumi {

void registerExtrasClasses(ClassRegistry& registry) {
    registry.add<CompetitionSettingsSpec, CompetitionSpec, Durations, GameList, PrizePool>();
}

void registerExtrasElements(ReflectRegistry& registry) {
    if (registry.findClass("layout.extensions.CompetitionPlayerView")) return;
    registry.add(ReflectClassBuilder<CompetitionPlayerView>("layout.extensions.CompetitionPlayerView")
                     .group(kLayoutElements)
                     .extends<ui::LayoutGroup>()
                     .constructor<>());
}

}  // namespace lumi
