#pragma once

#include <memory>

namespace lumi {

struct MessagePopupContent;

// Runs on "FacebookAppPermissionErrorSignal": assembles the pop-up content that tells the
// player the social network refused the application ("UI" texts "facebookAppPermissionTitle",
// "facebookAppPermissionBody", "generic_ok"). No screen shows such content yet, so it goes no
// further.
class DisplayFacebookAppPermissionErrorPopup {
public:
    void execute();
    const std::shared_ptr<MessagePopupContent>& content() const { return content_; }

private:
    std::shared_ptr<MessagePopupContent> content_;
};

}  // namespace lumi
