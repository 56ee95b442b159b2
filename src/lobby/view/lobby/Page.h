#pragma once

#include <memory>
#include <string>

#include "platform/ui/LayoutGroupListItemRenderer.h"

namespace lumi {

class LobbyPageView;
class LobbyView;

// The list's renderer of one page type. At set-up it takes a page view of its type from the
// lobby's pool (the oldest waiting), or has one built when the pool is empty; each page it is
// given tells the page view the card of every slot (none past the page's cards, or for a
// cleared renderer); at disposal it gives the page view back to the pool, undisposed.
class Page : public ui::LayoutGroupListItemRenderer {
public:
    Page(std::weak_ptr<LobbyView> lobbyView, std::string typeName)
        : lobby_(std::move(lobbyView)), typeName_(std::move(typeName)) {}

    const std::string& typeName() const { return typeName_; }
    // The page view shown, from set-up to disposal.
    const std::shared_ptr<LobbyPageView>& contents() const { return contents_; }

protected:
    void onSetup() override;
    void onDataChange(const std::optional<Value>& item) override;
    void onDispose() override;

private:
    std::weak_ptr<LobbyView> lobby_;
    std::string typeName_;
    std::shared_ptr<LobbyPageView> contents_;
};

}  // namespace lumi
