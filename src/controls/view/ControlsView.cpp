/*
 * Injection fills the services and then builds the sub-screens; completion of the layout is a
 * separate step that looks up the controls and requests the picture. The picture may come at once
 * or through a later callback, and both paths end in showPicture.
 */
#include "controls/view/ControlsView.h"

#include "core/model/ConsoleModel.h"
#include "core/view/DisplayFactories.h"
#include "platform/display/Image.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/model/PlayerModel.h"

namespace lumi {
const std::array<ControlsView::SubScreen, 6>& ControlsView::subScreens() {
    // Built on the first call and shared by all instances. Its order is the order in which the
    // sub-screens are made and added.
    static const std::array<SubScreen, 6> table{{{"Menu", "MenuView"},
                                                 {"Store", "StoreView"},
                                                 {"Bank", "BankView"},
                                                 {"Challenges", "ChallengeMenuView"},
                                                 {"ChallengeSlideIn", "ChallengeSlideInView"},
                                                 {"SuperWheel", "SuperWheelView"}}};
    return table;
}

ControlsView::ControlsView() {
    setName(NAME);
    setLayoutName(LAYOUT);
}

void ControlsView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(factories_);
    in.fill(resources_);
    in.fill(player_);
    makeSubScreens(in);
}

void ControlsView::makeSubScreens(Injector& in) {
    if (subScreensMade_) return;
    // Set before the loop, so a second injection adds no second set; a host whose class failed the
    // first time is not tried again either.
    subScreensMade_ = true;
    for (const auto& [host, className] : subScreens()) makeSubScreen(in, host, className);
}

std::shared_ptr<BaseLayoutView> ControlsView::makeSubScreen(Injector& in, const std::string& host,
                                                            const std::string& className, const Value& arguments) {
    // The cast folds three failures into one null: no factories, nothing made, or an object that
    // is not a BaseLayoutView. All three take the logging path below.
    auto view = std::dynamic_pointer_cast<BaseLayoutView>(factories_ ? factories_->make(className, in, arguments) : nullptr);
    if (!view) {
        std::shared_ptr<ConsoleModel> console;
        in.fill(console);
        if (console) {
            console->logError(std::string(NAME) + ": no screen class \"" + className + "\" for the host \"" + host + "\".");
        }
        return nullptr;
    }
    addSubView(host, view);
    return view;
}

void ControlsView::layoutComplete() {
    // Must come first: updateProfilePic returns at once while profilePic_ is empty.
    collectControls();
    updateProfilePic();
}

void ControlsView::collectControls() {
    profilePic_ = getControlAs<Image>("ProfilePic");
    playerChipsMeter_ = getControl("PlayerChipsMeter");
    playerChipsAmount_ = getControlAs<IOdometer>("PlayerChips");
    levelText_ = getControlAs<IOdometer>("Level");
    xpBar_ = getControl("LevelXpBar");
    xpBarFill_ = getControl("LevelXpBarFill");
    xpBarParticle_ = getControl("LevelXPParticle");
    buyButtons_ = controlGroup<ui::Button>("BuyButton");
    buyButtonSkeletons_ = controlGroup<ISkeletalAnimationElement>("BuyButtonSkeleton");
    buyButtonTexts_ = controlGroup<ui::Label>("BuyButtonLabel");
    saleButtonTexts_ = controlGroup<ui::Label>("SaleButtonLabel");
}

void ControlsView::showPicture(const std::shared_ptr<Texture>& texture) {
    // A null texture leaves the current picture showing instead of blanking it.
    if (profilePic_ && texture) profilePic_->setTexture(texture);
}

void ControlsView::updateProfilePic() {
    if (!profilePic_) return;
    const std::shared_ptr<Texture> fallback = getTexture(DEFAULT_PICTURE);
    const auto identity = player_ ? player_->identity() : nullptr;
    const auto bundle = resourceBundle();
    // The bundle and the resource manager are needed only for a network picture, so lacking either
    // one also ends in the default.
    if (!identity || identity->network() != FACEBOOK_NETWORK || !bundle || !resources_) {
        showPicture(fallback);
        return;
    }
    // For example, the id "123" gives "ProfilePic_123".
    const std::string name = PICTURE_PREFIX + identity->networkUserId().value_or("");
    // Held weakly so that a pending load does not keep the view alive. shared_from_this needs a
    // shared_ptr owner, so this cannot run from the constructor.
    std::weak_ptr<ControlsView> weak = std::dynamic_pointer_cast<ControlsView>(shared_from_this());
    auto arrived = [weak](const std::shared_ptr<IResource>& resource) {
        auto self = weak.lock();
        auto picture = std::dynamic_pointer_cast<TextureResource>(resource);
        // The view can outlive its removal if something else still holds it, hence the removed()
        // test besides the lock.
        if (self && !self->removed() && picture) self->showPicture(picture->texture());
    };
    auto loaded = bundle->getOrLoadTexture(*resources_, name, identity->imageUrl().value_or(""), fallback, arrived);
    // A result without a texture yet shows the default until the callback replaces it.
    showPicture(loaded && loaded->texture() ? loaded->texture() : fallback);
}

}  // namespace lumi
