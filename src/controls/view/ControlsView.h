#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class DisplayFactories;
class IOdometer;
class ISkeletalAnimationElement;
class Image;
class PlayerModel;
class ResourceManager;
class Texture;
namespace ui {
class Button;
class Label;
}  // namespace ui

// The common base of every HUD bar, named "Controls" and built from "Controls_layout" of its
// own bundle: the player's chips, level, experience bar and profile picture, the buy and sale
// buttons, the menu and connect buttons, and six sub-screens that every bar hosts.
//
// The sub-screens are made by class name (DisplayFactories) once the screen is injected, so
// that this library needs none of the libraries that own them; a class nobody registered is
// logged and its host stays empty. When the layout is complete the view collects its controls
// (any of them may be missing from a given bar's layout) and shows the profile picture.
class ControlsView : public BaseLayoutView {
public:
    static constexpr const char* NAME = "Controls";
    static constexpr const char* LAYOUT = "Controls_layout";
    static constexpr const char* DEFAULT_PICTURE = "HUD_Lobby_DefaultFBPic";
    static constexpr const char* PICTURE_PREFIX = "ProfilePic_";
    static constexpr const char* FACEBOOK_NETWORK = "FACEBOOK";

    // A host control and the class of the sub-screen placed into it.
    struct SubScreen {
        const char* host;
        const char* className;
    };
    static const std::array<SubScreen, 6>& subScreens();

    ControlsView();

    void inject(Injector& in) override;

    // The player's picture: the texture "ProfilePic_<network user id>" of a Facebook identity
    // (loaded from the identity's image address when the bundle lacks it, the default picture
    // standing in until it arrives), else the default picture. Nothing without "ProfilePic".
    virtual void updateProfilePic();

    // The controls collected when the layout completed; none (or empty) for those the layout
    // lacks.
    const std::shared_ptr<Image>& profilePic() const { return profilePic_; }
    const std::shared_ptr<DisplayObject>& playerChipsMeter() const { return playerChipsMeter_; }
    const std::shared_ptr<IOdometer>& playerChipsAmount() const { return playerChipsAmount_; }
    const std::shared_ptr<IOdometer>& levelText() const { return levelText_; }
    const std::shared_ptr<DisplayObject>& xpBar() const { return xpBar_; }
    const std::shared_ptr<DisplayObject>& xpBarFill() const { return xpBarFill_; }
    const std::shared_ptr<DisplayObject>& xpBarParticle() const { return xpBarParticle_; }
    const std::vector<std::shared_ptr<ui::Button>>& buyButtons() const { return buyButtons_; }
    const std::vector<std::shared_ptr<ISkeletalAnimationElement>>& buyButtonSkeletons() const {
        return buyButtonSkeletons_;
    }
    const std::vector<std::shared_ptr<ui::Label>>& buyButtonTexts() const { return buyButtonTexts_; }
    const std::vector<std::shared_ptr<ui::Label>>& saleButtonTexts() const { return saleButtonTexts_; }

    // The resource manager the pictures are loaded through (none in a bare test).
    const std::shared_ptr<ResourceManager>& resourceManager() const { return resources_; }

protected:
    void layoutComplete() override;
    // Fills the accessors from the built layout; a HUD bar that collects more calls this first.
    virtual void collectControls();
    // The members of the layout's control group of that tag that are of the kind, in group
    // order; empty without the group.
    template <class T>
    std::vector<std::shared_ptr<T>> controlGroup(std::string_view tag) {
        std::vector<std::shared_ptr<T>> members;
        if (!tagHasControls(tag)) return members;
        const int length = getControlGroupLength(tag);
        for (int i = 0; i < length; ++i) {
            if (auto member = std::dynamic_pointer_cast<T>(getControlFromGroup(tag, i, true))) members.push_back(member);
        }
        return members;
    }
    // A sub-screen made by class name (DisplayFactories) and placed under the host; none, and a
    // console error, when nobody registered the class.
    std::shared_ptr<BaseLayoutView> makeSubScreen(Injector& in, const std::string& host, const std::string& className,
                                                  const Value& arguments = {});

private:
    void makeSubScreens(Injector& in);
    void showPicture(const std::shared_ptr<Texture>& texture);

    std::shared_ptr<DisplayFactories> factories_;
    std::shared_ptr<ResourceManager> resources_;
    std::shared_ptr<PlayerModel> player_;
    bool subScreensMade_ = false;

    std::shared_ptr<Image> profilePic_;
    std::shared_ptr<DisplayObject> playerChipsMeter_;
    std::shared_ptr<IOdometer> playerChipsAmount_;
    std::shared_ptr<IOdometer> levelText_;
    std::shared_ptr<DisplayObject> xpBar_;
    std::shared_ptr<DisplayObject> xpBarFill_;
    std::shared_ptr<DisplayObject> xpBarParticle_;
    std::vector<std::shared_ptr<ui::Button>> buyButtons_;
    std::vector<std::shared_ptr<ISkeletalAnimationElement>> buyButtonSkeletons_;
    std::vector<std::shared_ptr<ui::Label>> buyButtonTexts_;
    std::vector<std::shared_ptr<ui::Label>> saleButtonTexts_;
};

}  // namespace lumi
