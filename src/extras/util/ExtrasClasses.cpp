/*
 * Fills two registries the program looks classes up in: one for data records, one for the elements
 * a layout can create. The element function checks before each add, so calling it again adds
 * nothing.
 */
#include "extras/util/ExtrasClasses.h"

#include <typeindex>

#include "core/record/ClassRegistry.h"
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "extras/layout/extensions/CompetitionPlayerView.h"
#include "extras/layout/extensions/SlotsTournamentPlayer.h"
#include "extras/ui/controls/BrimblePrizeDisplayObjectContainer.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "slots/dataModel/GameList.h"

namespace lumi {

// Unlike the elements below, these are added without a check for an earlier registration.
void registerExtrasClasses(ClassRegistry& registry) {
    registry.add<CompetitionSettingsSpec, CompetitionSpec, Durations, GameList, PrizePool>();
}

void registerExtrasElements(ReflectRegistry& registry) {
    // The tile is looked up by its C++ type, while the two rows are looked up by class name.
    if (!registry.findClass(std::type_index(typeid(BrimblePrizeDisplayObjectContainer))))
        registry.add(BrimblePrizeDisplayObjectContainer::reflectClass());
    if (!registry.findClass(SlotsTournamentPlayer::CLASS_NAME)) {
        // The row declares only its base and a constructor without arguments; what else a layout
        // can use comes from the layout group.
        registry.add(ReflectClassBuilder<SlotsTournamentPlayer>(std::string(SlotsTournamentPlayer::CLASS_NAME))
                         .group(kLayoutElements)
                         .extends<ui::LayoutGroup>()
                         .constructor<>());
    }
    if (!registry.findClass(CompetitionPlayerView::CLASS_NAME)) {
        registry.add(ReflectClassBuilder<CompetitionPlayerView>(std::string(CompetitionPlayerView::CLASS_NAME))
                         .group(kLayoutElements)
                         .extends<ui::LayoutGroup>()
                         .constructor<>());
    }
}

}  // namespace lumi
