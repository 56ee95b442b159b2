/*
 * Borrows a page view from the lobby at set-up, passes it one card per slot whenever the item
 * changes, and hands it back at disposal. Between those steps a non-null contents_ is the sign
 * that there is a view to fill or return, so a renderer whose lobby was gone at set-up does
 * nothing later.
 */
#include "lobby/view/lobby/Page.h"

#include "lobby/dataModel/LobbyPageData.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"

namespace lumi {

void Page::onSetup() {
    auto lobby = lobby_.lock();
    if (!lobby) return;
    contents_ = lobby->takePageView(typeName_);
    if (contents_) addChild(contents_);
}

void Page::onDataChange(const std::optional<Value>& item) {
    if (!contents_) return;
    const auto page = item ? item->asHost<LobbyPageData>() : nullptr;
    const int slots = contents_->numControls();
    for (int s = 0; s < slots; ++s) {
        std::shared_ptr<LobbyCardData> card;
        // With 4 slots and 3 specs, slots 0 to 2 get their cards and slot 3 gets null, so no slot
        // is skipped.
        if (page && static_cast<std::size_t>(s) < page->specs.size()) card = page->specs[static_cast<std::size_t>(s)];
        contents_->changeSpec(s, std::move(card));
    }
}

void Page::onDispose() {
    if (!contents_) return;
    auto view = std::move(contents_);
    contents_.reset();
    view->removeFromParent();
    if (auto lobby = lobby_.lock()) {
        lobby->returnPageView(view);
    } else {
        // With the lobby gone there is no pool to take the view, so it is disposed here.
        view->dispose();
    }
}

}  // namespace lumi
