/*
 * Sets up the slot-machine card first, then hangs the card's skeleton in the slot's group, and
 * undoes this in reverse order at tear-down.
 */
#include "lobby/mediator/lobby/SkeletonMediator.h"

#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/layout/extensions/LobbyCardSkeleton.h"
#include "platform/display/DisplayObjectContainer.h"

namespace lumi::lobby {

void SkeletonMediator::onSetup() {
    SlotsMediator::onSetup();
    const auto& skeleton = spec()->skeleton;
    if (!skeleton) return;
    if (auto group = std::dynamic_pointer_cast<DisplayObjectContainer>(member(SKELETON_GROUP))) {
        group->addChild(skeleton);
    }
    // Runs after the attachment, and also when the slot has no such group.
    skeleton->onSetup();
}

void SkeletonMediator::onTearDown() {
    if (const auto& skeleton = spec()->skeleton) skeleton->removeFromParent();
    SlotsMediator::onTearDown();
}

}  // namespace lumi::lobby
