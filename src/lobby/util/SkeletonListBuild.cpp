/*
 * Builds the lists in steps that depend on each other: ids first, then the cards, then the pages
 * cut from them. A page type that cannot be used adds an error and returns early, with the main
 * list still empty but the maps and featured id filled.
 */
#include "lobby/util/SkeletonListBuild.h"

namespace lumi {

LobbyLists SkeletonListBuild::build(const LobbyListInputs& inputs) {
    LobbyLists lists;
    const LobbyListIds ids = LobbyListBuild::chooseIds(inputs);
    lists.featuredId = ids.featured;
    lists.maps = LobbyListBuild::buildCards(inputs, ids.featured);
    for (auto& [id, card] : lists.maps.slots) card->_type = std::string(LobbyCardData::SKELETON);
    lists.style = std::string(SKELETONS);

    LobbyPageCut pages = LobbyListBuild::cutPages(ids.main, lists.maps.slots, inputs.pages, SKELETONS);
    if (pages.error) {
        lists.errors.push_back(*pages.error);
        return lists;
    }
    if (!LobbyListBuild::slotCount(inputs.pages, FRONT)) {
        lists.errors.push_back(LobbyListBuild::undefinedTypeMessage(FRONT));
        return lists;
    }
    auto front = std::make_shared<LobbyPageData>();
    front->_type = std::string(FRONT);
    std::shared_ptr<LobbyCardData> featured;
    if (auto found = lists.maps.slots.find(ids.featured); found != lists.maps.slots.end()) {
        // The card is copied before its type changes, so the one in the map stays a plain
        // skeleton. With no card for the featured id, the first place holds null.
        featured = std::make_shared<LobbyCardData>(*found->second);
        featured->_type = std::string(LobbyCardData::FEATURED_SKELETON);
    }
    front->specs = {featured, LobbyListBuild::promotionCard()};
    lists.mainList.push_back(std::move(front));
    for (auto& page : pages.pages) lists.mainList.push_back(std::move(page));
    return lists;
}

}  // namespace lumi
