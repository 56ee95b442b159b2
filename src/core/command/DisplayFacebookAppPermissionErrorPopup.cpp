/*
 * Builds a new content object from three "UI" texts on every run, so content() is null before the
 * first execute() and an earlier holder keeps its own object.
 */
#include "core/command/DisplayFacebookAppPermissionErrorPopup.h"

#include "core/model/MessagePopupContent.h"
#include "core/util/i18n/Translation.h"

namespace lumi {

void DisplayFacebookAppPermissionErrorPopup::execute() {
    content_ = std::make_shared<MessagePopupContent>();
    content_->title = Translation::get("UI", "facebookAppPermissionTitle");
    content_->message = Translation::get("UI", "facebookAppPermissionBody");
    content_->button = Translation::get("UI", "generic_ok");
}

}  // namespace lumi
