#include "lobby/mediator/lobby/FeaturedSkeletonMediator.h"

#include "lobby/view/lobby/LobbyPageView.h"

namespace lumi::lobby {

void FeaturedSkeletonMediator::onSetup() {
    SkeletonMediator::onSetup();
    auto page = view();
    if (!page) return;
    // The page has one of each, next to the featured card.
    page->playAnimationOn(index(), PLAY_ARROWS, page->getControlFromGroup(ARROWS, 0));
    page->playAnimationOn(index(), PLAY_TEXT, page->getControlFromGroup(TEXT, 0));
}

void FeaturedSkeletonMediator::onTearDown() {
    if (auto page = view()) {
        page->killAnimation(index(), PLAY_ARROWS);
        page->killAnimation(index(), PLAY_TEXT);
    }
    SkeletonMediator::onTearDown();
}

}  // namespace lumi::lobby
