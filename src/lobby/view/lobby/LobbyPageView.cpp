/*
 * Builds one lobby page from the lobby's resources and runs its slots' cards, locks and flips. The
 * constructor calls build, which records a failure in buildError_ instead of throwing, and which
 * sizes the lock states only after the layout has loaded. Slot animations go through
 * playAnimationOn, which tracks them by name and index, so slots animate independently. Lock
 * slides and card flips are chained by completion callbacks that hold the page weakly. The lobby
 * is also held weakly, so each use of it handles its absence.
 */
#include "lobby/view/lobby/LobbyPageView.h"

#include <exception>

#include "core/schedule/MiniProcessManager.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/tween/Animation.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"

namespace lumi {

LobbyPageView::LobbyPageView(const std::shared_ptr<LobbyView>& lobbyView, std::string typeName,
                             std::vector<std::string> typeDef)
    : lobby_(lobbyView), typeName_(std::move(typeName)), typeDef_(std::move(typeDef)) {
    setName(typeName_);
    // Without a lobby the signals stay unset and build() records the missing bundle as its error.
    if (lobbyView) {
        pageChanged_ = lobbyView->pageChangedSignal();
        specSelected_ = lobbyView->specSelectedSignal();
        gameSelected_ = lobbyView->gameSelectedSignal();
    }
    build();
}

LobbyPageView::~LobbyPageView() = default;

void LobbyPageView::build() {
    auto lobby = lobby_.lock();
    const auto own = lobby ? lobby->resourceBundle() : nullptr;
    if (!own) {
        buildError_ = "The lobby has no bundle for the page type " + typeName_;
        return;
    }
    setResourceBundle(own);
    // The lobby's other bundles after its own, in the lobby's order.
    if (const auto& assets = assetMediator()) {
        for (const auto& [name, bundle] : lobby->resourceBundles()) {
            // The own bundle is skipped because it was set just above.
            if (bundle && bundle != own) assets->resourceBundles().push_back(bundle);
        }
    }
    // Animations are optional: a bundle without them is no build error, unlike a missing layout.
    if (const auto animations = own->getJSON(ANIMATION)) loadAnimations(animations->data());
    const std::string layoutName = typeName_ + std::string(LAYOUT_SUFFIX);
    const auto layout = own->getJSON(layoutName);
    if (!layout) {
        buildError_ = "The lobby bundle has no layout " + layoutName;
        return;
    }
    try {
        load(layout->data());
    } catch (const std::exception& e) {
        buildError_ = "The page layout " + layoutName + " cannot be built: " + e.what();
        return;
    }
    numControls_ = getControlGroupLength(GAME);
    // One flag for each member of the GAME group. The slide methods check an index against
    // numControls_ before they write here, so the two sizes must stay equal.
    lockStates_.assign(static_cast<std::size_t>(numControls_), false);
}

std::string LobbyPageView::slotKind(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= typeDef_.size()) return {};
    return typeDef_[static_cast<std::size_t>(index)];
}

void LobbyPageView::changeSpec(int slot, Card card) {
    if (slot < 0) return;
    // The list grows to reach the slot: slot 3 on an empty list makes four entries, with 0 to 2
    // null.
    if (static_cast<std::size_t>(slot) >= cards_.size()) cards_.resize(static_cast<std::size_t>(slot) + 1);
    // Stored before the dispatch, so a listener that calls cardAt(slot) gets the new card. A null
    // card empties the slot.
    cards_[static_cast<std::size_t>(slot)] = card;
    specChanged_.dispatch(slot, std::move(card));
}

LobbyPageView::Card LobbyPageView::cardAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= cards_.size()) return nullptr;
    return cards_[static_cast<std::size_t>(slot)];
}

std::shared_ptr<Texture> LobbyPageView::getTexture(std::string_view textureId) {
    auto lobby = lobby_.lock();
    // A living lobby answers alone, even when it finds nothing; the page's own lookup serves only
    // once the lobby is gone. The sound managers below have no such fallback.
    return lobby ? lobby->getTexture(textureId) : LayoutSubView::getTexture(textureId);
}

bool LobbyPageView::hasTexture(std::string_view textureId) {
    auto lobby = lobby_.lock();
    return lobby ? lobby->hasTexture(textureId) : LayoutSubView::hasTexture(textureId);
}

std::shared_ptr<MiniSoundManager> LobbyPageView::localSoundManager() const {
    auto lobby = lobby_.lock();
    return lobby ? lobby->localSoundManager() : nullptr;
}

std::shared_ptr<MiniSoundManager> LobbyPageView::musicManager() const {
    auto lobby = lobby_.lock();
    return lobby ? lobby->musicManager() : nullptr;
}

// Joins name and index, so "Flip" with index 2 gives "Flip2", and the same animation can run on
// several slots under separate ids.
std::string LobbyPageView::tweenId(std::string_view name, int index) { return std::string(name) + std::to_string(index); }

std::weak_ptr<LobbyPageView> LobbyPageView::weakSelf() {
    return std::static_pointer_cast<LobbyPageView>(sharedFromThis());
}

bool LobbyPageView::lockState(int index) const {
    // An index out of range counts as unlocked, as does any slot of a page that failed to build.
    return index >= 0 && static_cast<std::size_t>(index) < lockStates_.size() &&
           lockStates_[static_cast<std::size_t>(index)];
}

bool LobbyPageView::isLockSliding(int index) const {
    const auto& scheduler = processManager();
    return scheduler &&
           (scheduler->hasAnimation(tweenId(SHOW_LOCK, index)) || scheduler->hasAnimation(tweenId(HIDE_LOCK, index)));
}

void LobbyPageView::slideLockIn(int index) {
    if (index < 0 || index >= numControls_) return;
    // The wanted state is recorded before the sliding test, so a request made during a slide is
    // remembered, not lost. If slideLockOut(1) comes while slot 1 slides in, it sets the flag to
    // false and returns; slideLockInComplete(1) then reads false and calls slideLockOut(1).
    lockStates_[static_cast<std::size_t>(index)] = true;
    if (isLockSliding(index)) return;
    std::weak_ptr<LobbyPageView> self = weakSelf();
    playAnimationOn(index, SHOW_LOCK, getControlFromGroup(LOCK_SLIDE, index), [self, index] {
        if (auto page = self.lock()) page->slideLockInComplete(index);
    });
}

void LobbyPageView::slideLockInComplete(int index) {
    // Acts only if the wish changed during the slide; otherwise the lock stays in.
    if (!lockState(index)) slideLockOut(index);
}

void LobbyPageView::slideLockOut(int index) {
    if (index < 0 || index >= numControls_) return;
    // Mirrors slideLockIn: the flag holds the latest wish, and slideLockOutComplete calls
    // slideLockIn if it has turned true meanwhile.
    lockStates_[static_cast<std::size_t>(index)] = false;
    if (isLockSliding(index)) return;
    std::weak_ptr<LobbyPageView> self = weakSelf();
    playAnimationOn(index, HIDE_LOCK, getControlFromGroup(LOCK_SLIDE, index), [self, index] {
        if (auto page = self.lock()) page->slideLockOutComplete(index);
    });
}

void LobbyPageView::slideLockOutComplete(int index) {
    if (lockState(index)) slideLockIn(index);
}

void LobbyPageView::flipCard(int index, bool toFront) {
    if (auto sounds = localSoundManager()) sounds->playSoundFromList(CARD_FLIP_SOUND);
    // Both halves of an earlier flip are stopped, so its second half cannot run on beside the new
    // first half. The latest toFront decides the face shown.
    killAnimation(index, ON_SWITCH_IN);
    killAnimation(index, ON_SWITCH_OUT);
    std::weak_ptr<LobbyPageView> self = weakSelf();
    playAnimationOn(index, ON_SWITCH_IN, getControlFromGroup(GAME, index), [self, index, toFront] {
        if (auto page = self.lock()) page->flipHalfway(index, toFront);
    });
}

void LobbyPageView::flipHalfway(int index, bool toFront) {
    // The faces change between the two halves, once the first animation has completed. Each is
    // tested by itself, so a slot with only one face still switches that one.
    if (auto front = getControlFromGroup(FRONT, index)) front->setVisible(toFront);
    if (auto back = getControlFromGroup(BACK, index)) back->setVisible(!toFront);
    playAnimationOn(index, ON_SWITCH_OUT, getControlFromGroup(GAME, index));
}

void LobbyPageView::playAnimationOn(int index, std::string_view name, const std::shared_ptr<DisplayObject>& control,
                                    Completion onComplete) {
    const std::string id = tweenId(name, index);
    const auto& scheduler = processManager();
    // Comes before the control test, so an earlier run under this id is stopped even if nothing
    // new can be played.
    if (scheduler) scheduler->killTween(id);
    // A slot without the member plays nothing: a missing group member skips its effect.
    if (!control) return;
    auto played = playAnimation(name, control);
    // On this return and the one above onComplete is not called, so a chain such as flipCard to
    // flipHalfway stops here.
    if (!played) return;
    if (onComplete) {
        // Attached before the scheduler receives the animation, so the callback is in place when
        // tracking begins.
        played->setCallback(TweenEvent::Complete,
                            [onComplete = std::move(onComplete)](Animation&, const ValueList&) { onComplete(); });
    }
    if (scheduler) scheduler->addTween(id, played);
}

void LobbyPageView::killAnimation(int index, std::string_view name) {
    if (const auto& scheduler = processManager()) scheduler->killTween(tweenId(name, index));
}

}  // namespace lumi
