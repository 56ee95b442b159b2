/*
 * Gives a card its default behaviour by reaching through the page to the controls of its own slot.
 * Controls are not cached: the accessors lock the weak page pointer and look the control up again,
 * returning null when the page, the control or the expected type is missing, and callers test for
 * that. onSetup and onTearDown bracket the card's time on the slot; between them touches slide the
 * lock and a selection goes out through the page's signal. Texture work runs from a theme to an
 * id, to the page's texture, to the game button's skin.
 */
#include "lobby/mediator/lobby/Mediator.h"

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/Label.h"
#include "resources/sounds/MiniSoundManager.h"

namespace lumi::lobby {

Mediator::Mediator(const std::shared_ptr<LobbyPageView>& view, int index, std::shared_ptr<LobbyCardData> spec)
    : view_(view), index_(index), spec_(std::move(spec)) {}

Mediator::~Mediator() = default;

std::shared_ptr<MiniProcessManager> Mediator::processManager() const {
    auto page = view();
    return page ? page->processManager() : nullptr;
}

std::shared_ptr<MiniSoundManager> Mediator::soundManager() const {
    auto page = view();
    return page ? page->localSoundManager() : nullptr;
}

std::shared_ptr<MiniSoundManager> Mediator::musicManager() const {
    auto page = view();
    return page ? page->musicManager() : nullptr;
}

std::shared_ptr<DisplayObject> Mediator::member(std::string_view group) const {
    auto page = view();
    return page ? page->getControlFromGroup(group, index_) : nullptr;
}

std::shared_ptr<ui::Button> Mediator::gameButton() const {
    return std::dynamic_pointer_cast<ui::Button>(member(GAME_BUTTON));
}

std::shared_ptr<ui::ImageSkin> Mediator::imageSkin() const {
    auto button = gameButton();
    return button ? std::dynamic_pointer_cast<ui::ImageSkin>(button->defaultSkin()) : nullptr;
}

std::shared_ptr<DisplayObject> Mediator::lock() const { return member(LOCK); }

std::shared_ptr<ui::Label> Mediator::lockLabel() const { return std::dynamic_pointer_cast<ui::Label>(member(LOCK_LABEL)); }

std::shared_ptr<ui::Label> Mediator::gameDesc() const { return std::dynamic_pointer_cast<ui::Label>(member(GAME_DESC)); }

std::shared_ptr<ui::Button> Mediator::lockButton() const {
    return std::dynamic_pointer_cast<ui::Button>(member(LOCK_BUTTON));
}

void Mediator::onSetup() {
    if (auto button = gameButton()) {
        // A locked card does not enable the button, which keeps the state it had, such as disabled
        // after the previous card's onTearDown.
        if (!(spec_ && spec_->locked)) button->setIsEnabled(true);
        setTexture();
    }
    // Hidden by default; a subclass with text to show does so after calling this.
    if (auto desc = gameDesc()) desc->setVisible(false);
}

void Mediator::onTearDown() {
    if (auto button = gameButton()) button->setIsEnabled(false);
    // getTexture is virtual, so a subclass's naming rule applies to this placeholder too.
    showTexture(getTexture(index_, COMING_SOON));
    if (auto panel = lock()) panel->setVisible(false);
    if (auto desc = gameDesc()) desc->setVisible(false);
}

void Mediator::touchWithLock(TouchEvent& event, bool locked) {
    if (!locked) return;
    auto button = gameButton();
    const auto touch = button ? event.getTouch(button.get()) : std::nullopt;
    // No touch on the button counts as the pointer having left, so the lock slides out as it does
    // on Ended. Phases not named here leave it where it is.
    if (!touch || touch->phase() == TouchPhase::Ended) {
        onSlideLockOut();
    } else if (touch->phase() == TouchPhase::Began || touch->phase() == TouchPhase::Hover) {
        onSlideLockIn();
    }
}

void Mediator::onTouch(TouchEvent& event) { touchWithLock(event, spec_ && spec_->locked); }

void Mediator::onLockTouch(TouchEvent& event) {
    auto button = lockButton();
    const auto touch = button ? event.getTouch(button.get()) : std::nullopt;
    if (touch && (touch->phase() == TouchPhase::Began || touch->phase() == TouchPhase::Hover)) {
        onSlideLockIn();
    } else {
        // Unlike in touchWithLock, phases other than Began and Hover slide the lock out, and the
        // card's lock state is not consulted.
        onSlideLockOut();
    }
}

void Mediator::onSelection() {
    auto page = view();
    if (page && page->specSelectedSignal() && spec_) page->specSelectedSignal()->dispatch(Value(spec_->specId));
}

void Mediator::onSlideLockIn() {
    if (auto page = view()) page->slideLockIn(index_);
}

void Mediator::onSlideLockOut() {
    if (auto page = view()) page->slideLockOut(index_);
}

std::string Mediator::textureId(int index, std::string_view theme) const {
    auto page = view();
    // For the theme ComingSoon a tall slot gives LC_ComingSoon_Lg and any other slot
    // TC_ComingSoon; the TC_ form is also used once the page is gone.
    if (page && page->slotKind(index) == TALL) return "LC_" + std::string(theme) + "_Lg";
    return "TC_" + std::string(theme);
}

std::shared_ptr<Texture> Mediator::getTexture(int index, std::string_view theme) const {
    auto page = view();
    return page ? page->getTexture(textureId(index, theme)) : nullptr;
}

bool Mediator::hasTexture(int index, std::string_view theme) const {
    auto page = view();
    return page && page->hasTexture(textureId(index, theme));
}

void Mediator::showTexture(const std::shared_ptr<Texture>& texture) const {
    if (auto skin = imageSkin()) skin->setDefaultTexture(texture);
}

void Mediator::showTextureId(const std::string& id) const {
    auto page = view();
    if (page) showTexture(page->getTexture(id));
}

void Mediator::callSelectionFunction() const {
    if (spec_ && spec_->onSelection) spec_->onSelection->call({});
}

void Mediator::showLock(bool visible, int level) const {
    auto panel = lock();
    if (!panel) return;
    panel->setVisible(visible);
    // The label is written even while the panel is hidden; level 12 reads "FROM LEVEL 12".
    if (auto label = lockLabel()) label->setText(std::string(LOCK_LABEL_PREFIX) + std::to_string(level));
}

}  // namespace lumi::lobby
