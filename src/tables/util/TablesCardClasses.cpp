#include "tables/util/TablesCardClasses.h"

#include "core/record/ClassRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "tables/animations/BasicCardDealAnimation.h"
#include "tables/animations/BasicCardFanAnimation.h"
#include "tables/animations/BasicDealerCheckCardAnimation.h"
#include "tables/animations/BasicDiscardAnimation.h"
#include "tables/animations/DealerSpatulaCardFlipAnimation.h"
#include "tables/animations/PlayerCardFlipAnimation.h"
#include "tables/animations/SpinCardDealAnimation.h"
#include "tables/layout/extensions/BlackjackCard.h"

namespace lumi {

void registerCardAnimationClasses(ClassRegistry& registry) {
    registry.add<BasicCardDealAnimation, BasicCardFanAnimation, SpinCardDealAnimation, BasicDealerCheckCardAnimation,
                 BasicDiscardAnimation, DealerSpatulaCardFlipAnimation, PlayerCardFlipAnimation>();
}

void registerTablesElements(ReflectRegistry& registry) {
    if (registry.findClass("layout.extensions.BlackjackCard")) return;
    registry.add(ReflectClassBuilder<BlackjackCard>("layout.extensions.BlackjackCard")
                     .group(kLayoutElements)
                     .extends<Sprite>()
                     .constructor<>());
}

}  // namespace lumi
