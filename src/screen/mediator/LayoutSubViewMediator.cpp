/*
 * Binds a mediator to one layout sub-view, which it holds weakly, and answers lookups by passing
 * them on to it. postConstruct has to run before onRegister, because it stores the sub-view whose
 * signals onRegister subscribes to. From there the load signal, or a delayed call when the
 * sub-view is already loaded, leads to onLoad, and the dispose signal leads to onDispose and then
 * to the dropping of the recorded subscriptions. Once the sub-view is gone, lookups give a
 * fallback answer instead of failing.
 */
#include "screen/mediator/LayoutSubViewMediator.h"

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "screen/util/ClassName.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/ViewControls.h"

namespace lumi {

LayoutSubViewMediator::LayoutSubViewMediator() = default;
LayoutSubViewMediator::~LayoutSubViewMediator() = default;

// The name is worked out on the first call and cached, which is why name_ is mutable. A first call
// made from a constructor would store the class then under construction for good.
const std::string& LayoutSubViewMediator::name() const {
    // The dynamic class is known only once construction is over.
    if (name_.empty()) name_ = unqualifiedClassName(typeid(*this));
    return name_;
}

void LayoutSubViewMediator::postConstruct() {
    Mediator::postConstruct();
    auto view = getView();
    // Throwing here shows the mistake at once; with an empty view_, onRegister would return
    // quietly without subscribing to anything.
    if (!view) throw Error("Classes extending LayoutSubViewMediator must override the getView() function.");
    view_ = view;
}

void LayoutSubViewMediator::onRegister() {
    auto view = view_.lock();
    if (!view) return;
    // The callbacks hold the mediator weakly, so neither the signals nor the scheduler keep it
    // alive, and a callback that comes after its end does nothing. weak_from_this gives an empty
    // pointer unless a shared_ptr already owns the mediator, so registration must come after that.
    const std::weak_ptr<LayoutSubViewMediator> self = weak_from_this();
    listeners_.addSignalListener(view->loadSignal(), [self] {
        if (auto m = self.lock()) m->loaded();
    });
    listeners_.addSignalListener(view->disposeSignal(), [self] {
        if (auto m = self.lock()) m->disposing();
    });
    if (!view->isLoaded()) return;
    // Built before the mediator came: onLoad on the sub-view's next frame, so that it runs
    // after the registration has finished.
    if (const auto& scheduler = view->processManager()) {
        scheduler->delayCall(
            [self] {
                if (auto m = self.lock()) m->loaded();
            },
            0);
    } else {
        // Without a scheduler there is no later frame to wait for, so onLoad runs inside the
        // registration. A subclass that overrides onRegister must have whatever its onLoad needs
        // ready before it calls the base.
        loaded();
    }
}

void LayoutSubViewMediator::loaded() { onLoad(); }

// An override of onDispose may leave out the base call, so the removal is repeated here. It comes
// second so that the override still has its subscriptions while it runs.
void LayoutSubViewMediator::disposing() {
    onDispose();
    listeners_.removeAll();
}

void LayoutSubViewMediator::onDispose() { listeners_.removeAll(); }

std::shared_ptr<MiniProcessManager> LayoutSubViewMediator::localProcessManager() const {
    auto view = view_.lock();
    return view ? view->processManager() : nullptr;
}

// --- The sub-view's operations ---

Value LayoutSubViewMediator::lookup(std::string_view variable) {
    auto view = view_.lock();
    return view ? view->lookup(variable) : Value();
}
// Without the sub-view the value comes back unevaluated, rather than turning into an empty Value
// as in lookup.
Value LayoutSubViewMediator::evaluate(const Value& value) {
    auto view = view_.lock();
    return view ? view->evaluate(value) : value;
}
Value LayoutSubViewMediator::setVariable(std::string_view name, const Value& value) {
    auto view = view_.lock();
    return view ? view->setVariable(name, value) : Value();
}
// The fallback is a fresh map on each call, so callers can read it without a null check, but what
// they write to it reaches no sub-view.
std::shared_ptr<ContextMap> LayoutSubViewMediator::getVariables() {
    auto view = view_.lock();
    return view ? view->getVariables() : std::make_shared<ContextMap>();
}
std::shared_ptr<DisplayObject> LayoutSubViewMediator::getControl(std::string_view name, bool dontWarn, int index) {
    auto view = view_.lock();
    return view ? view->getControl(name, dontWarn, index) : nullptr;
}
std::shared_ptr<DisplayObject> LayoutSubViewMediator::findChildByNameR(std::string_view,
                                                                       const std::shared_ptr<DisplayObjectContainer>&,
                                                                       int) {
    return nullptr;
}

// This getter and those below go through pass(), which keeps the sub-view locked for the length of
// the call. Once the sub-view is gone they return the default of their result type: a null
// pointer, false or 0.
std::shared_ptr<AnimatedDisplayObjectContainer> LayoutSubViewMediator::getAnimatedDisplayObjectContainer(
    std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getAnimatedDisplayObjectContainer(name); });
}
std::shared_ptr<IDataModel> LayoutSubViewMediator::getDataModel(std::string_view id) const {
    return pass([&](LayoutSubView& v) { return v.getDataModel(id); });
}
bool LayoutSubViewMediator::hasControl(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.hasControl(name); });
}
std::shared_ptr<ui::Slider> LayoutSubViewMediator::getSlider(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getSlider(name); });
}
std::shared_ptr<Sprite> LayoutSubViewMediator::getSprite(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getSprite(name); });
}
std::shared_ptr<ui::ScrollContainer> LayoutSubViewMediator::getScrollContainer(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getScrollContainer(name); });
}
std::shared_ptr<ui::Button> LayoutSubViewMediator::getButton(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getButton(name); });
}
std::shared_ptr<ui::Label> LayoutSubViewMediator::getLabel(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getLabel(name); });
}
std::shared_ptr<ui::LayoutGroup> LayoutSubViewMediator::getLayoutGroup(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getLayoutGroup(name); });
}
std::shared_ptr<Image> LayoutSubViewMediator::getImage(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getImage(name); });
}
std::shared_ptr<ui::TextInput> LayoutSubViewMediator::getTextInput(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getTextInput(name); });
}
std::shared_ptr<Quad> LayoutSubViewMediator::getQuad(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getQuad(name); });
}
int LayoutSubViewMediator::getControlGroupLength(std::string_view id) const {
    return pass([&](LayoutSubView& v) { return v.getControlGroupLength(id); });
}
std::shared_ptr<DisplayObject> LayoutSubViewMediator::getControlFromGroup(std::string_view id, int index) const {
    return pass([&](LayoutSubView& v) { return v.getControlFromGroup(id, index); });
}
bool LayoutSubViewMediator::tagHasControls(std::string_view tag) const {
    return pass([&](LayoutSubView& v) { return v.tagHasControls(tag); });
}
std::shared_ptr<DisplayObject> LayoutSubViewMediator::getControlByTag(std::string_view tag) const {
    return pass([&](LayoutSubView& v) { return v.getControlByTag(tag); });
}
// The fallback is -1 instead of the default 0, because 0 is the index of a group's first element
// and would read as a match.
int LayoutSubViewMediator::getControlGroupIndex(const DisplayObject* element) const {
    return pass([&](LayoutSubView& v) { return v.getControlGroupIndex(element); }, -1);
}
std::shared_ptr<ui::LayoutGroup> LayoutSubViewMediator::getLayoutGroupFromGroup(std::string_view id, int index) const {
    return pass([&](LayoutSubView& v) { return v.getLayoutGroupFromGroup(id, index); });
}
std::shared_ptr<ui::Button> LayoutSubViewMediator::getButtonFromGroup(std::string_view id, int index) const {
    return pass([&](LayoutSubView& v) { return v.getButtonFromGroup(id, index); });
}
std::shared_ptr<ui::Label> LayoutSubViewMediator::getLabelFromGroup(std::string_view id, int index) const {
    return pass([&](LayoutSubView& v) { return v.getLabelFromGroup(id, index); });
}
std::shared_ptr<Image> LayoutSubViewMediator::getImageFromGroup(std::string_view id, int index) const {
    return pass([&](LayoutSubView& v) { return v.getImageFromGroup(id, index); });
}

// Once the sub-view is gone the write is dropped, and the default Value returned is the only sign
// of it.
Value LayoutSubViewMediator::setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks) {
    return pass([&](LayoutSubView& v) { return v.setContextValue(name, value, bAlwaysAllowChecks); });
}
Value LayoutSubViewMediator::getContextValue(std::string_view name) const {
    return pass([&](LayoutSubView& v) { return v.getContextValue(name); });
}
Value LayoutSubViewMediator::incrementContextValue(std::string_view name, double amount) {
    return pass([&](LayoutSubView& v) { return v.incrementContextValue(name, amount); });
}

std::shared_ptr<ui::Button> LayoutSubViewMediator::addButtonListeners(std::string_view buttonName,
                                                                      std::function<void(Event&)> triggered,
                                                                      std::function<void(Event&)> touch,
                                                                      ListenerManager* listenerManager) {
    auto button = getButton(buttonName);
    if (!button) button = ViewControls::asPushButton(getControlFromGroup(buttonName, 0));
    // Leaving before anything is subscribed means that a null result has no listener behind it. No
    // warning is logged here, so callers must check the result.
    if (!button) return nullptr;
    // Disposal clears only listeners_, so subscriptions recorded in a manager given by the caller
    // last until that manager drops them.
    ListenerManager& into = listenerManager ? *listenerManager : listeners_;
    if (triggered) into.addEventListener<Event>(*button, ui::Button::TRIGGERED, std::move(triggered));
    if (touch) into.addEventListener<Event>(*button, TouchEvent::TOUCH, std::move(touch));
    return button;
}

}  // namespace lumi
