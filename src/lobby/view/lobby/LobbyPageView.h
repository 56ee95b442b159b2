#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signal/Signal.h"
#include "screen/view/LayoutSubView.h"

namespace lumi {

class BaseSignal;
class LobbyCardData;
class LobbyView;

// One page of the lobby's list: a light sub-screen built from the lobby bundle's layout of its
// page type (typeName + "_layout"), holding one card slot per member of the control group
// "Game". Member i of every group belongs to slot i. Its renderer (Page) tells it the card of
// each slot through specChangedSignal; its controller (LobbyPageMediator) keeps one card
// controller per slot. The page owns the two per-slot card animations: the sliding lock panel
// and the card flip, tweens tracked per slot on its own scheduler.
//
// The page reads the lobby's assets: the lobby's own bundle is its bundle (one reference more
// while it lives) and the lobby's other bundles follow it in its asset search. Its sounds are
// the lobby's local sound player and music player.
//
// A page type whose layout the bundle lacks, or whose layout cannot be built, gives a page
// without slots (not loaded, buildError() says why); the lobby reports it.
class LobbyPageView : public LayoutSubView {
public:
    static constexpr std::string_view LAYOUT_SUFFIX = "_layout";
    static constexpr std::string_view ANIMATION = "Animation";
    static constexpr std::string_view GAME = "Game";
    static constexpr std::string_view LOCK_SLIDE = "LockSlide";
    static constexpr std::string_view FRONT = "Front";
    static constexpr std::string_view BACK = "Back";
    static constexpr std::string_view SHOW_LOCK = "ShowLock";
    static constexpr std::string_view HIDE_LOCK = "HideLock";
    static constexpr std::string_view ON_SWITCH_IN = "OnSwitchIn";
    static constexpr std::string_view ON_SWITCH_OUT = "OnSwitchOut";
    static constexpr std::string_view CARD_FLIP_SOUND = "CardFlip";

    using Card = std::shared_ptr<LobbyCardData>;
    using Completion = std::function<void()>;

    LobbyPageView(const std::shared_ptr<LobbyView>& lobbyView, std::string typeName, std::vector<std::string> typeDef);
    ~LobbyPageView() override;

    std::shared_ptr<LobbyView> lobbyView() const { return lobby_.lock(); }
    const std::string& typeName() const { return typeName_; }
    const std::vector<std::string>& typeDef() const { return typeDef_; }
    // The slot kind at the index; a slot past the kinds the type lists counts as a small one.
    std::string slotKind(int index) const;
    int numControls() const { return numControls_; }
    const std::optional<std::string>& buildError() const { return buildError_; }

    // The card of every slot, as its renderer last told it (slot, card or none).
    Signal<int, Card>& specChangedSignal() { return specChanged_; }
    // Dispatches specChangedSignal, remembering the card so that a controller made later (the
    // page reaches the stage after its data) can catch up.
    void changeSpec(int slot, Card card);
    Card cardAt(int slot) const;

    // The lobby's signals, shared by every page.
    const std::shared_ptr<BaseSignal>& pageChangedSignal() const { return pageChanged_; }
    void setPageChangedSignal(std::shared_ptr<BaseSignal> signal) { pageChanged_ = std::move(signal); }
    const std::shared_ptr<BaseSignal>& specSelectedSignal() const { return specSelected_; }
    void setSpecSelectedSignal(std::shared_ptr<BaseSignal> signal) { specSelected_ = std::move(signal); }
    const std::shared_ptr<BaseSignal>& gameSelectedSignal() const { return gameSelected_; }
    void setGameSelectedSignal(std::shared_ptr<BaseSignal> signal) { gameSelected_ = std::move(signal); }

    // From the lobby (none once the lobby is gone). These hide the sub-view's own: a page plays
    // through the lobby's players.
    std::shared_ptr<Texture> getTexture(std::string_view textureId);
    bool hasTexture(std::string_view textureId);
    std::shared_ptr<MiniSoundManager> localSoundManager() const;
    std::shared_ptr<MiniSoundManager> musicManager() const;

    // --- Lock panel of a slot: the state is the last wish; a running slide is never cut ---
    bool lockState(int index) const;
    bool isLockSliding(int index) const;
    void slideLockIn(int index);
    void slideLockOut(int index);
    void slideLockInComplete(int index);
    void slideLockOutComplete(int index);

    // Turns slot i's card to its front or its back face.
    void flipCard(int index, bool toFront);
    // Plays the page animation on the control, tracked as name + index (killing the one
    // tracked there first); nothing without the control.
    void playAnimationOn(int index, std::string_view name, const std::shared_ptr<DisplayObject>& control,
                         Completion onComplete = nullptr);
    void killAnimation(int index, std::string_view name);

    // The tween id of an animation of a slot: the name followed by the index in decimal.
    static std::string tweenId(std::string_view name, int index);

private:
    void build();
    void flipHalfway(int index, bool toFront);
    std::weak_ptr<LobbyPageView> weakSelf();

    std::weak_ptr<LobbyView> lobby_;
    std::string typeName_;
    std::vector<std::string> typeDef_;
    std::shared_ptr<BaseSignal> pageChanged_;
    std::shared_ptr<BaseSignal> specSelected_;
    std::shared_ptr<BaseSignal> gameSelected_;
    Signal<int, Card> specChanged_;
    std::vector<Card> cards_;
    std::vector<bool> lockStates_;
    int numControls_ = 0;
    std::optional<std::string> buildError_;
};

}  // namespace lumi
