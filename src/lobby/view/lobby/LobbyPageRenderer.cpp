/*
 * Holds a page view only while the list item has a page record, handing each new record to the
 * view already held.
 */
#include "lobby/view/lobby/LobbyPageRenderer.h"

#include "lobby/dataModel/LobbyPageData.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"

namespace lumi {

void LobbyPageRenderer::onDataChange(const std::optional<Value>& item) {
    auto page = item ? item->asHost<LobbyPageData>() : nullptr;
    if (!page) {
        giveBack();
        return;
    }
    if (!view_) {
        auto lobby = lobby_.lock();
        // With the lobby gone there is no pool to draw on, so a view is built directly.
        view_ = lobby ? lobby->takePageView(pageType_) : std::make_shared<LobbyPageView>(pageType_);
        addChild(view_);
    }
    view_->setPage(std::move(page));
}

void LobbyPageRenderer::onDispose() {
    if (!view_) return;
    // The member is emptied before the view is handed on, so a nested call finds nothing to give
    // back twice.
    auto view = std::move(view_);
    view_.reset();
    view->removeFromParent();
    view->dispose();
}

void LobbyPageRenderer::giveBack() {
    if (!view_) return;
    auto view = std::move(view_);
    view_.reset();
    if (auto lobby = lobby_.lock()) {
        lobby->returnPageView(view);
    } else {
        view->removeFromParent();
        view->dispose();
    }
}

}  // namespace lumi
