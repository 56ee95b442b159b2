/*
 * Keeps a map from slot number to card controller in step with the page's cards, and routes button
 * events to whichever controller holds the slot at that moment. The page's signals lead to
 * onSpecChanged, which swaps controllers, and to onPageChanged, which fans out to them; the
 * listeners set up in onLoad go through handle. The page and the injector are held weakly, so they
 * are locked before use and the work that needs them is skipped when they are gone.
 */
#include "lobby/mediator/lobby/LobbyPageMediator.h"

#include "core/signals/BaseSignal.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/mediator/lobby/LobbyCardTypes.h"
#include "lobby/mediator/lobby/Mediator.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"

namespace lumi {

LobbyPageMediator::LobbyPageMediator() = default;

LobbyPageMediator::~LobbyPageMediator() = default;

void LobbyPageMediator::inject(Injector& in) {
    LayoutSubViewMediator::inject(in);
    std::shared_ptr<LobbyPageView> page;
    if (in.fill(page)) page_ = page;
    // The context's injector, which outlives the scope the mediator is made in.
    std::shared_ptr<Injector> context;
    if (in.fill(context)) injector_ = context;
}

std::shared_ptr<LayoutSubView> LobbyPageMediator::getView() { return page_.lock(); }

lobby::Mediator* LobbyPageMediator::controllerAt(int slot) const {
    const auto found = controllers_.find(slot);
    return found == controllers_.end() ? nullptr : found->second.get();
}

void LobbyPageMediator::onRegister() {
    LayoutSubViewMediator::onRegister();
    auto page = page_.lock();
    if (!page) return;
    // The callbacks hold the mediator weakly: a strong pointer stored in its own subscriptions
    // could keep it alive through them.
    std::weak_ptr<LobbyPageMediator> self = std::static_pointer_cast<LobbyPageMediator>(shared_from_this());
    if (page->pageChangedSignal()) {
        addNamedSignal(*page->pageChangedSignal(), [self](const ValueList&) {
            if (auto mediator = self.lock()) mediator->onPageChanged();
        });
    }
    addNamedSignal(page->specChangedSignal(), [self](int slot, std::shared_ptr<LobbyCardData> card) {
        if (auto mediator = self.lock()) mediator->onSpecChanged(slot, card);
    });
    // The cards the page was told before this controller existed.
    for (int s = 0; s < page->numControls(); ++s) onSpecChanged(s, page->cardAt(s));
}

void LobbyPageMediator::onLoad() {
    auto page = page_.lock();
    if (!page) return;
    const int slots = page->getControlGroupLength(LobbyPageView::GAME);
    // A slot with all its controls ends up with six listeners: two on the game button, one on the
    // lock button, two on the switches and one on the join button. Without a lock button it has
    // four, and wire skips other absent controls.
    for (int s = 0; s < slots; ++s) {
        wire(s, GAME_BUTTON, ui::Button::TRIGGERED, Handler::Selection);
        // Touches are watched only on slots that have a lock button to slide.
        if (page->getControlFromGroup(LOCK_BUTTON, s)) {
            wire(s, GAME_BUTTON, TouchEvent::TOUCH, Handler::Touch);
            wire(s, LOCK_BUTTON, TouchEvent::TOUCH, Handler::LockTouch);
        }
        wire(s, FRONT_SWITCH_BUTTON, ui::Button::TRIGGERED, Handler::FrontSwitch);
        wire(s, BACK_SWITCH_BUTTON, ui::Button::TRIGGERED, Handler::BackSwitch);
        wire(s, JOIN_BUTTON, ui::Button::TRIGGERED, Handler::Selection);
    }
}

void LobbyPageMediator::wire(int slot, std::string_view group, std::string_view type, Handler handler) {
    auto page = page_.lock();
    auto control = page ? page->getControlFromGroup(group, slot) : nullptr;
    if (!control) return;
    std::weak_ptr<LobbyPageMediator> self = std::static_pointer_cast<LobbyPageMediator>(shared_from_this());
    // The listener copies the slot number and not the controller, so the wiring goes on working
    // after the slot's card is replaced.
    addListener(control.get(), type, [self, slot, handler](Event& event) {
        if (auto mediator = self.lock()) mediator->handle(slot, handler, event);
    });
}

void LobbyPageMediator::handle(int slot, Handler handler, Event& event) {
    lobby::Mediator* controller = controllerAt(slot);
    if (!controller) return;
    switch (handler) {
        case Handler::Selection:
            controller->onSelection();
            break;
        case Handler::Touch:
            if (auto* touch = dynamic_cast<TouchEvent*>(&event)) controller->onTouch(*touch);
            break;
        case Handler::LockTouch:
            if (auto* touch = dynamic_cast<TouchEvent*>(&event)) controller->onLockTouch(*touch);
            break;
        case Handler::FrontSwitch:
            controller->onFrontSwitch();
            break;
        case Handler::BackSwitch:
            controller->onBackSwitch();
            break;
    }
}

void LobbyPageMediator::onPageChanged() {
    // By slot, looked up afresh: a controller's hook may change the page's cards.
    std::vector<int> slots;
    for (const auto& entry : controllers_) slots.push_back(entry.first);
    for (int slot : slots) {
        if (lobby::Mediator* controller = controllerAt(slot)) controller->onPageChanged();
    }
}

void LobbyPageMediator::onSpecChanged(int slot, const std::shared_ptr<LobbyCardData>& card) {
    auto page = page_.lock();
    if (!page) return;
    if (auto found = controllers_.find(slot); found != controllers_.end()) {
        // The old controller leaves the map before its hook runs, so controllerAt finds nothing
        // for the slot during tear-down. It must finish before the new one is set up, because both
        // write to the same controls: the base tear-down disables the button that onSetup may
        // enable.
        auto old = std::move(found->second);
        controllers_.erase(found);
        old->onTearDown();
    }
    std::shared_ptr<DisplayObject> element;
    // The slot number doubles as the child index on the page; the bounds test covers slots without
    // a child.
    if (slot >= 0 && slot < page->numChildren()) element = page->getChildAt(slot);
    if (!card) {
        if (element) element->setVisible(false);
        return;
    }
    if (element) element->setVisible(true);
    auto controller = lobby::LobbyCardTypes::shared().make(card->_type, page, slot, card);
    if (!controller) return;
    if (auto injector = injector_.lock()) controller->supply(*injector);
    lobby::Mediator* made = controller.get();
    // Stored before onSetup so that a lookup of the slot from within that hook finds it; made
    // stays valid because the move hands over ownership and leaves the object where it is.
    controllers_[slot] = std::move(controller);
    made->onSetup();
}

void LobbyPageMediator::tearDownAll() {
    // The map is emptied before the hooks run, so a lookup made by one of them finds no
    // half-torn-down controller.
    auto controllers = std::move(controllers_);
    controllers_.clear();
    for (auto& [slot, controller] : controllers) controller->onTearDown();
}

void LobbyPageMediator::onDispose() {
    tearDownAll();
    LayoutSubViewMediator::onDispose();
}

}  // namespace lumi
