#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace lumi {

class LobbyPageData;

// One page of the lobby's list, of one page type, showing the cards of the page record it is
// given. Page views are built ahead of time and recycled by type; this least form holds the
// record and shows nothing of it (the pages with their card layouts take its place).
class LobbyPageView : public Sprite {
public:
    explicit LobbyPageView(std::string pageType) : pageType_(std::move(pageType)) {}

    const std::string& pageType() const { return pageType_; }
    const std::shared_ptr<LobbyPageData>& page() const { return page_; }
    // None when the page goes back to its pool.
    virtual void setPage(std::shared_ptr<LobbyPageData> page) { page_ = std::move(page); }
    bool disposed() const { return disposed_; }
    void dispose() override {
        disposed_ = true;
        page_.reset();
        Sprite::dispose();
    }

private:
    std::string pageType_;
    std::shared_ptr<LobbyPageData> page_;
    bool disposed_ = false;
};

}  // namespace lumi
