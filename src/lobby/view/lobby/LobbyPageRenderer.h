#pragma once

#include <memory>
#include <string>

#include "platform/ui/LayoutGroupListItemRenderer.h"

namespace lumi {

class LobbyPageView;
class LobbyView;

// The list's renderer of one page type: it shows the page record it is given in a page view
// of that type taken from the lobby's pool, and gives the view back when its item leaves. A
// page view still shown when the list goes is disposed with it.
class LobbyPageRenderer : public ui::LayoutGroupListItemRenderer {
public:
    LobbyPageRenderer(std::string pageType, std::weak_ptr<LobbyView> lobby)
        : pageType_(std::move(pageType)), lobby_(std::move(lobby)) {}

    const std::string& pageType() const { return pageType_; }
    const std::shared_ptr<LobbyPageView>& pageView() const { return view_; }

protected:
    void onDataChange(const std::optional<Value>& item) override;
    void onDispose() override;

private:
    void giveBack();

    std::string pageType_;
    std::weak_ptr<LobbyView> lobby_;
    std::shared_ptr<LobbyPageView> view_;
};

}  // namespace lumi
