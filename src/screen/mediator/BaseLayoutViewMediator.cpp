/*
 * Connects a layout screen to the code that drives it, from registration until the screen leaves
 * the stage. postConstruct finds the screen, onRegister subscribes to its signals and the stage's
 * keys, and those signals then call the hooks for loading, layout completion and removal.
 * Subscriptions made through the mediator's own listener manager are dropped together when the
 * screen is removed. Controls and context values are reached through the screen, which is looked
 * up on each call and may be gone, so the accessors answer with empty results in that case.
 */
#include "screen/mediator/BaseLayoutViewMediator.h"

#include <exception>
#include <typeinfo>

#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "core/service/IPromotionsService.h"
#include "core/util/PopupQueue.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "screen/util/ClassName.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ViewControls.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"

namespace lumi {

BaseLayoutViewMediator::BaseLayoutViewMediator() = default;
BaseLayoutViewMediator::~BaseLayoutViewMediator() = default;

// injectedView_ changes only when the injector supplies a display object. The console and the
// progress tracker may stay empty, since their users here fall back to the shared instances.
void BaseLayoutViewMediator::inject(Injector& in) {
    std::shared_ptr<DisplayObject> view;
    if (in.fill(view)) injectedView_ = view;
    in.fill(console_);
    in.fill(progress_);
    in.fill(playerModel_);
    in.fill(popupQueue_);
    in.fill(promotionsService_);
}

// Must run before onRegister, which does nothing without a screen. It cannot move into the
// constructor: there typeid(*this) would name this base class, not the derived mediator. A missing
// view throws before any subscription is made.
void BaseLayoutViewMediator::postConstruct() {
    // Log lines call the mediator by its class's own name, without its namespaces.
    mediatorName_ = unqualifiedClassName(typeid(*this));
    std::shared_ptr<BaseLayoutView> view = getView();
    if (!view) throw Error(NO_VIEW_ERROR);
    screen_ = view;
}

// Wraps a member function as a signal listener that ignores the signal's arguments. It holds the
// mediator weakly, so a subscription neither keeps the mediator alive nor calls into a destroyed
// one. The mediator must be owned by a shared_ptr; otherwise the weak pointer is empty and the
// step would not run.
BaseLayoutViewMediator::SignalListener BaseLayoutViewMediator::forThis(void (BaseLayoutViewMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return ListenerManager::signalListener([weak, step](const ValueList&) {
        if (auto self = weak.lock()) ((*self).*step)();
    });
}

void BaseLayoutViewMediator::onRegister() {
    std::shared_ptr<BaseLayoutView> view = screen();
    if (!view) return;
    trace(".onRegister()");
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // The key listeners are attached only if the view is already on a stage at this moment;
    // onAddedToStage is the hook for a later arrival.
    if (std::shared_ptr<Stage> stage = view->stage()) {
        listenerManager_.addEventListener<KeyboardEvent>(
            *stage, KeyboardEvent::KEY_DOWN, ListenerManager::eventListener<KeyboardEvent>([weak](KeyboardEvent& e) {
                if (auto self = weak.lock()) self->onKeyDown(e);
            }));
        listenerManager_.addEventListener<KeyboardEvent>(
            *stage, KeyboardEvent::KEY_UP, ListenerManager::eventListener<KeyboardEvent>([weak](KeyboardEvent& e) {
                if (auto self = weak.lock()) self->onKeyUp(e);
            }));
    }
    listenerManager_.addSignalListener(*view->addedToStageSignal(), forThis(&BaseLayoutViewMediator::onAddedToStage));
    // The removal hook and the screen's disposal come before the subscriptions are dropped:
    // a signal calls its listeners in the order they subscribed.
    listenerManager_.addSignalListener(*view->removeFromStageSignal(), forThis(&BaseLayoutViewMediator::onViewRemoved));
    listenerManager_.addSignalListener(*view->removeFromStageSignal(),
                                       forThis(&BaseLayoutViewMediator::onRemoveAllListeners));
    listenerManager_.addSignalListener(*view->loadedSignal(), forThis(&BaseLayoutViewMediator::onViewLoaded));
    listenerManager_.addSignalListener(*view->layoutCompleteSignal(), forThis(&BaseLayoutViewMediator::onLayoutComplete));
    // Runs last, so a derived mediator's own listeners on these signals subscribe after the ones
    // above.
    onMediatorRegister();
}

// Drops no subscriptions itself; that happens in onRemoveAllListeners, on the view's removal
// signal.
void BaseLayoutViewMediator::onRemove() {
    trace(".onRemove()");
    onMediatorRemove();
}

// Unlike the steps of onLayoutComplete, these are not guarded: an exception from viewLoaded skips
// the progress step and leaves through the signal call.
void BaseLayoutViewMediator::onViewLoaded() {
    trace("._onViewLoaded()");
    viewLoaded();
    updateTrackProgress();
}

void BaseLayoutViewMediator::onLayoutComplete() {
    trace("._onLayoutComplete()");
    // Each step has its own guard, so if layoutComplete throws, the progress and help steps still
    // run. The order matters to derived classes: internalRegisterListeners has finished, or failed
    // and been logged, before layoutComplete starts.
    guarded("internalRegisterListeners() ", [this] { internalRegisterListeners(); });
    guarded("layoutComplete() ", [this] { layoutComplete(); });
    guarded("updateTrackProgress() ", [this] { updateTrackProgress(); });
    guarded("displayHelp() ", [this] { displayHelp(); });
}

void BaseLayoutViewMediator::onViewRemoved() {
    // A failing hook must not keep the screen from releasing its bundles, scheduler and sound
    // manager, nor the mediator from dropping its subscriptions (the next listener).
    guarded("onRemoveFromStage() ", [this] { onRemoveFromStage(); });
    // Comes after the hook, which can therefore still use the screen's controls before they are
    // disposed.
    guarded("onRemoveFromStage() ", [this] {
        if (std::shared_ptr<BaseLayoutView> view = screen()) view->dispose();
    });
}

void BaseLayoutViewMediator::onRemoveAllListeners() {
    trace(".onRemoveAllListeners()");
    removeAllListeners();
}

// Counts one step for a screen that asks to be tracked. Both onViewLoaded and onLayoutComplete
// call it, so a tracked screen that sends each signal once adds two steps.
void BaseLayoutViewMediator::updateTrackProgress() {
    std::shared_ptr<BaseLayoutView> view = screen();
    if (!view || !view->trackProgress()) return;
    ProgressTrackerModel* progress = progress_ ? progress_.get() : ProgressTrackerModel::instance();
    if (progress) progress->incrementProgress();
}

// Runs a step and turns whatever it throws, even something not derived from std::exception, into
// an error log entry: the label, the message, then the stack on a new line. The label should end
// in a space, as nothing separates it from the message. Without a console the error is swallowed
// unlogged.
void BaseLayoutViewMediator::guarded(std::string_view label, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        const UncaughtError error = UncaughtErrors::describe(std::current_exception());
        if (ConsoleModel* log = console()) log->logError(std::string(label) + error.message + "\n" + error.stack);
    }
}

// Prefers the injected console. The result can still be null when there is no shared instance, so
// callers test it before logging.
ConsoleModel* BaseLayoutViewMediator::console() const { return console_ ? console_.get() : ConsoleModel::instance(); }

std::string BaseLayoutViewMediator::screenName() const {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->name() : std::string();
}

void BaseLayoutViewMediator::trace(std::string_view suffix) const {
    if (ConsoleModel* log = console()) log->logTrace(screenName() + std::string(suffix));
}

void BaseLayoutViewMediator::logFunctionCall(std::string_view name) const {
    if (ConsoleModel* log = console()) log->logDebug(mediatorName_ + "::" + std::string(name) + "()");
}

// Screen access.

std::shared_ptr<MiniProcessManager> BaseLayoutViewMediator::localProcessManager() const {
    // Like the accessors that follow, takes the screen afresh and treats a missing one as an empty
    // answer, not an error: null here, and false, 0 or an undefined value elsewhere.
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->viewProcessManager() : nullptr;
}

bool BaseLayoutViewMediator::hasControl(std::string_view name) const {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view && view->hasControl(name);
}

std::shared_ptr<DisplayObject> BaseLayoutViewMediator::getControl(std::string_view name, bool dontWarn) const {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->getControl(name, dontWarn) : nullptr;
}

std::shared_ptr<DisplayObject> BaseLayoutViewMediator::getControlFromGroup(std::string_view group, int index) const {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->getControlFromGroup(group, index, false) : nullptr;
}

int BaseLayoutViewMediator::getControlGroupLength(std::string_view group) const {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->getControlGroupLength(group) : 0;
}

Value BaseLayoutViewMediator::setContextValue(const std::string& name, const Value& value, bool alwaysAllowChecks) {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->setContextValue(name, value, alwaysAllowChecks) : Value();
}

Value BaseLayoutViewMediator::getContextValue(const std::string& name) const {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->getContextValue(name) : Value();
}

Value BaseLayoutViewMediator::incrementContextValue(const std::string& name, double amount) {
    std::shared_ptr<BaseLayoutView> view = screen();
    return view ? view->incrementContextValue(name, amount) : Value();
}

// Typed getters.

std::shared_ptr<ui::Button> BaseLayoutViewMediator::getButton(std::string_view name, bool dontWarn) const {
    // Buttons go through ViewControls instead of getControlOfKind, here and in getButtonFromGroup.
    // The conversion may be handed null, when the screen or the control is missing.
    return ViewControls::asPushButton(getControl(name, dontWarn));
}
std::shared_ptr<ui::Label> BaseLayoutViewMediator::getLabel(std::string_view name) const {
    return getControlOfKind<ui::Label>(name);
}
std::shared_ptr<AnimatedDisplayObjectContainer> BaseLayoutViewMediator::getAnimatedDisplayObjectContainer(
    std::string_view name) const {
    return getControlOfKind<AnimatedDisplayObjectContainer>(name);
}
std::shared_ptr<Image> BaseLayoutViewMediator::getImage(std::string_view name) const {
    return getControlOfKind<Image>(name);
}
std::shared_ptr<ui::Slider> BaseLayoutViewMediator::getSlider(std::string_view name) const {
    return getControlOfKind<ui::Slider>(name);
}
std::shared_ptr<Sprite> BaseLayoutViewMediator::getSprite(std::string_view name) const {
    return getControlOfKind<Sprite>(name);
}
std::shared_ptr<ui::ScrollContainer> BaseLayoutViewMediator::getScrollContainer(std::string_view name) const {
    return getControlOfKind<ui::ScrollContainer>(name);
}
std::shared_ptr<Quad> BaseLayoutViewMediator::getQuad(std::string_view name) const {
    return getControlOfKind<Quad>(name);
}
std::shared_ptr<ui::Button> BaseLayoutViewMediator::getButtonFromGroup(std::string_view group, int index) const {
    return ViewControls::asPushButton(getControlFromGroup(group, index));
}
std::shared_ptr<Sprite> BaseLayoutViewMediator::getSpriteFromGroup(std::string_view group, int index) const {
    return getControlOfKindFromGroup<Sprite>(group, index);
}
std::shared_ptr<ui::Label> BaseLayoutViewMediator::getLabelFromGroup(std::string_view group, int index) const {
    return getControlOfKindFromGroup<ui::Label>(group, index);
}
std::shared_ptr<Image> BaseLayoutViewMediator::getImageFromGroup(std::string_view group, int index) const {
    return getControlOfKindFromGroup<Image>(group, index);
}
std::shared_ptr<Quad> BaseLayoutViewMediator::getQuadFromGroup(std::string_view group, int index) const {
    return getControlOfKindFromGroup<Quad>(group, index);
}

// Subscriptions.

bool BaseLayoutViewMediator::present(const EventDispatcher* dispatcher, std::string_view call) const {
    // Lets callers dereference the pointer after a true result. A null dispatcher is logged as a
    // warning under the name of the call and then skipped, so a missing control does not stop the
    // rest of a registration.
    if (dispatcher) return true;
    if (ConsoleModel* log = console()) log->logWarning("Warning: Null passed to " + std::string(call) + ".");
    return false;
}

void BaseLayoutViewMediator::addListener(EventDispatcher* dispatcher, std::string_view type,
                                         const EventListener& listener) {
    if (present(dispatcher, "addListener")) listenerManager_.addEventListener(*dispatcher, type, listener);
}

void BaseLayoutViewMediator::removeListener(EventDispatcher* dispatcher, std::string_view type,
                                            const EventListener& listener) {
    if (present(dispatcher, "removeListener")) listenerManager_.removeEventListener(*dispatcher, type, listener);
}

void BaseLayoutViewMediator::addControlEventListener(EventDispatcher* control, std::string_view type,
                                                     const EventListener& listener) {
    // A null control is skipped silently here, whereas addListener would log a warning; use this
    // one for controls that a layout may leave out.
    if (control) addListener(control, type, listener);
}

Connection BaseLayoutViewMediator::addControlSignalListener(DynamicSignal& signal, const SignalListener& listener) {
    // Going through the manager, not connecting to the signal directly, is what lets
    // removeAllListeners drop this subscription with the others.
    return listenerManager_.addSignalListener(signal, listener);
}

Connection BaseLayoutViewMediator::addNamedSignal(DynamicSignal& signal, const SignalListener& listener,
                                                  const std::string& name) {
    return listenerManager_.addSignalListener(signal, listener, name);
}

Connection BaseLayoutViewMediator::addOnceSignal(DynamicSignal& signal, const SignalListener& listener,
                                                 const std::string& name) {
    return listenerManager_.addOnceListener(signal, listener, name);
}

void BaseLayoutViewMediator::removeSignal(DynamicSignal& signal, const SignalListener& listener) {
    listenerManager_.removeSignalListener(signal, listener);
}

// Covers the mediator's own manager only. Listeners recorded in a manager passed to
// addButtonListeners are left to that manager's owner.
void BaseLayoutViewMediator::removeAllListeners() { listenerManager_.removeAll(); }

// Tries the name as a control first, then as a group, taking the group's entry 0. The group is
// also tried when a control of that name exists but is no button. The warning is logged only when
// both attempts fail.
std::shared_ptr<ui::Button> BaseLayoutViewMediator::findButton(std::string_view name) const {
    std::shared_ptr<ui::Button> button = getButton(name);
    if (!button) button = getButtonFromGroup(name, 0);
    if (!button) {
        if (ConsoleModel* log = console()) {
            log->logWarning(std::string(name) + " is not a Button or cannot be found on " + screenName());
        }
    }
    return button;
}

// Shared by adding and removing: finds the button, picks the given manager or else the mediator's
// own, and applies the change. When no button is found, change is not called and null is returned,
// so callers must test the result.
std::shared_ptr<ui::Button> BaseLayoutViewMediator::withButton(
    std::string_view name, ListenerManager* manager, const std::function<void(ListenerManager&, ui::Button&)>& change) {
    std::shared_ptr<ui::Button> button = findButton(name);
    if (button) change(manager ? *manager : listenerManager_, *button);
    return button;
}

std::shared_ptr<ui::Button> BaseLayoutViewMediator::addButtonListeners(std::string_view name,
                                                                   const EventListener& triggered,
                                                                   const TouchListener& touch,
                                                                   ListenerManager* manager) {
    // The lambda captures by reference, which is sound because withButton calls it before
    // returning and does not keep it. An empty listener is skipped, so a caller can subscribe to
    // presses alone or touches alone.
    return withButton(name, manager, [&](ListenerManager& records, ui::Button& button) {
        if (triggered) records.addEventListener(button, ui::Button::TRIGGERED, triggered);
        if (touch) records.addEventListener<TouchEvent>(button, TouchEvent::TOUCH, touch);
    });
}

std::shared_ptr<ui::Button> BaseLayoutViewMediator::removeButtonListeners(std::string_view name,
                                                                      const EventListener& triggered,
                                                                      const TouchListener& touch,
                                                                      ListenerManager* manager) {
    // Removal goes only through the manager chosen here, so pass the one that was given to
    // addButtonListeners, or null both times. The listeners must likewise be the ones that were
    // added; an empty one leaves its event type untouched.
    return withButton(name, manager, [&](ListenerManager& records, ui::Button& button) {
        if (triggered) records.removeEventListener(button, ui::Button::TRIGGERED, triggered);
        if (touch) records.removeEventListener<TouchEvent>(button, TouchEvent::TOUCH, touch);
    });
}

}  // namespace lumi
