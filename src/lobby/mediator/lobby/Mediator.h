#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lumi {

class DisplayObject;
class Injector;
class LobbyCardData;
class LobbyPageView;
class MiniProcessManager;
class MiniSoundManager;
class Texture;
class TouchEvent;
namespace ui {
class Button;
class ImageSkin;
class Label;
}  // namespace ui

namespace lobby {

// The controller of one card on a lobby page: a plain object that the page controller builds
// when the card lands on its slot and tears down when the slot changes. The base gives every
// card its slot's controls (member `index` of each group, each possibly absent), the default
// look and the lock panel's behaviour; subclasses fill in textures, meters and labels.
class Mediator {
public:
    static constexpr std::string_view GAME_BUTTON = "GameButton";
    static constexpr std::string_view LOCK = "Lock";
    static constexpr std::string_view LOCK_LABEL = "LockLabel";
    static constexpr std::string_view GAME_DESC = "GameDesc";
    static constexpr std::string_view LOCK_BUTTON = "LockButton";
    static constexpr std::string_view TALL = "Tall";
    static constexpr std::string_view COMING_SOON = "ComingSoon";
    static constexpr std::string_view LOCK_LABEL_PREFIX = "FROM LEVEL ";

    Mediator(const std::shared_ptr<LobbyPageView>& view, int index, std::shared_ptr<LobbyCardData> spec);
    virtual ~Mediator();
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // The services the card kind needs, taken before onSetup.
    virtual void supply(Injector& /*injector*/) {}

    // --- Accessors: the page and the slot's controls ---
    std::shared_ptr<LobbyPageView> view() const { return view_.lock(); }
    std::shared_ptr<MiniProcessManager> processManager() const;
    std::shared_ptr<MiniSoundManager> soundManager() const;
    std::shared_ptr<MiniSoundManager> musicManager() const;
    int index() const { return index_; }
    const std::shared_ptr<LobbyCardData>& spec() const { return spec_; }
    std::shared_ptr<ui::Button> gameButton() const;
    // The game button's default skin when it is an image skin.
    std::shared_ptr<ui::ImageSkin> imageSkin() const;
    std::shared_ptr<DisplayObject> lock() const;
    std::shared_ptr<ui::Label> lockLabel() const;
    std::shared_ptr<ui::Label> gameDesc() const;
    std::shared_ptr<ui::Button> lockButton() const;

    // --- What the page controller calls ---
    virtual void onSetup();
    virtual void onTearDown();
    virtual void onPageChanged() {}
    virtual void onTouch(TouchEvent& event);
    virtual void onLockTouch(TouchEvent& event);
    virtual void onSelection();
    virtual void onFrontSwitch() {}
    virtual void onBackSwitch() {}

protected:
    virtual void onSlideLockIn();
    virtual void onSlideLockOut();
    virtual void setTexture() {}
    // "LC_" + theme + "_Lg" in a tall slot, else "TC_" + theme.
    virtual std::shared_ptr<Texture> getTexture(int index, std::string_view theme) const;
    virtual bool hasTexture(int index, std::string_view theme) const;
    // The texture id of the rule above.
    std::string textureId(int index, std::string_view theme) const;

    // The base rule of a game-button touch with the given lock.
    void touchWithLock(TouchEvent& event, bool locked);
    // Member `index` of the group on the card's page.
    std::shared_ptr<DisplayObject> member(std::string_view group) const;
    // The image skin's default texture, when there is a skin.
    void showTexture(const std::shared_ptr<Texture>& texture) const;
    void showLock(bool visible, int level) const;
    // The texture of that id as the image skin's default texture.
    void showTextureId(const std::string& id) const;
    // The card's own selection function, when it carries one.
    void callSelectionFunction() const;

private:
    std::weak_ptr<LobbyPageView> view_;
    int index_;
    std::shared_ptr<LobbyCardData> spec_;
};

}  // namespace lobby
}  // namespace lumi
