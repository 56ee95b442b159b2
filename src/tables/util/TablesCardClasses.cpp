/*
 * Fills two separate registries for the card tables: the ClassRegistry gets the animation types,
 * and the ReflectRegistry gets the layout elements with their names, group, base and constructor.
 * The two functions share no state and can be called in either order. They differ in how names
 * arise: the animations are passed as bare types, the elements each with a written-out name.
 */
#include "tables/util/TablesCardClasses.h"

#include "core/record/ClassRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Sprite3D.h"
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
#include "tables/layout/extensions/BlackjackHand.h"
#include "tables/layout/extensions/BlackjackMeter.h"
#include "tables/layout/extensions/BlackjackResultPopup.h"
#include "tables/layout/extensions/BlackjackSeat.h"
#include "tables/layout/extensions/VideoPokerCard3D.h"
#include "tables/layout/extensions/VideoPokerPaytable.h"

namespace lumi {

void registerCardAnimationClasses(ClassRegistry& registry) {
    registry.add<BasicCardDealAnimation, BasicCardFanAnimation, SpinCardDealAnimation, BasicDealerCheckCardAnimation,
                 BasicDiscardAnimation, DealerSpatulaCardFlipAnimation, PlayerCardFlipAnimation>();
}

void registerTablesElements(ReflectRegistry& registry) {
    // BlackjackCard stands for the whole set: once its name is found, none of the seven elements
    // is added again. It is also the first one added below, so a new element belongs after this
    // check, next to the others, and an element added elsewhere does not affect it.
    if (registry.findClass("layout.extensions.BlackjackCard")) return;
    registry.add(ReflectClassBuilder<BlackjackCard>("layout.extensions.BlackjackCard")
                     .group(kLayoutElements)
                     .extends<Sprite>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<BlackjackHand>("layout.extensions.BlackjackHand")
                     .group(kLayoutElements)
                     .extends<Sprite>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<BlackjackSeat>("layout.extensions.BlackjackSeat")
                     .group(kLayoutElements)
                     .extends<LayoutGroup>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<BlackjackMeter>("layout.extensions.BlackjackMeter")
                     .group(kLayoutElements)
                     .extends<LayoutGroup>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<BlackjackResultPopup>("layout.extensions.BlackjackResultPopup")
                     .group(kLayoutElements)
                     .extends<LayoutGroup>()
                     .constructor<>());
    // The base is Sprite3D here, where BlackjackCard and BlackjackHand extend Sprite and the other
    // four LayoutGroup. Like the rest it is built without arguments, so whatever it needs must
    // reach it after construction.
    registry.add(ReflectClassBuilder<VideoPokerCard3D>("layout.extensions.VideoPokerCard3D")
                     .group(kLayoutElements)
                     .extends<Sprite3D>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<VideoPokerPaytable>("layout.extensions.VideoPokerPaytable")
                     .group(kLayoutElements)
                     .extends<LayoutGroup>()
                     .constructor<>());
}

}  // namespace lumi
