#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/event/Connection.h"
#include "platform/inject/Mediator.h"
#include "platform/value/Value.h"
#include "screen/util/ListenerManager.h"

namespace lumi {

class AnimatedDisplayObjectContainer;
class AnimatedLabel;
class BaseLayoutView;
class ConsoleModel;
class DynamicSignal;
class EventDispatcher;
class IPromotionsService;
class Image;
class Injector;
class KeyboardEvent;
class LayoutGroup;
class LocLabel;
class MiniProcessManager;
class PlayerModel;
class PopupQueue;
class ProgressTrackerModel;
class Quad;
class Sprite;
class TouchEvent;
namespace ui {
class Button;
class Label;
class ScrollContainer;
class Slider;
}  // namespace ui

// The base of the mediator of every screen built on BaseLayoutView. It ties the mediator's
// life to its screen's lifecycle signals, runs the screen's two layout hooks each in a guard
// of its own (a failing one is logged and the next still runs), gives typed access to the
// screen's controls, and records every subscription it makes in a listener manager of its
// own, dropped in one go when the screen leaves the stage.
//
// The mediator map creates it when its screen reaches the stage: injection, postConstruct
// (which fetches the screen with getView; a subclass that gives none is refused), then
// onRegister, all before the screen's own added-to-stage handling. The screen is held weakly:
// a late answer may reach the mediator after its screen is gone, and then screen() is none.
//
// A subclass maps its own screen class and overrides getView, typically as
//     std::shared_ptr<BaseLayoutView> getView() override { return injectedView<LoginView>(); }
class BaseLayoutViewMediator : public Mediator, public std::enable_shared_from_this<BaseLayoutViewMediator> {
public:
    using EventListener = ListenerManager::EventListener<Event>;
    using TouchListener = ListenerManager::EventListener<TouchEvent>;
    using SignalListener = ListenerManager::SignalListener;

    static constexpr const char* NO_VIEW_ERROR = "Classes extending BaseViewMediator must override the getView() function.";

    BaseLayoutViewMediator();
    ~BaseLayoutViewMediator() override;
    BaseLayoutViewMediator(const BaseLayoutViewMediator&) = delete;
    BaseLayoutViewMediator& operator=(const BaseLayoutViewMediator&) = delete;

    // Subclasses that pull in more call the base first.
    void inject(Injector& in) override;
    void postConstruct() override;
    void onRegister() final;
    void onRemove() final;

    // The mediator's class name, for log lines.
    const std::string& mediatorName() const { return mediatorName_; }
    // The screen fetched at post-construction, while it lives.
    std::shared_ptr<BaseLayoutView> screen() const { return screen_.lock(); }
    // Where every subscription made through this base is recorded.
    ListenerManager& listenerManager() { return listenerManager_; }

    // Screen access: each passes to the screen (none, false or 0 once it is gone).
    std::shared_ptr<MiniProcessManager> localProcessManager() const;
    bool hasControl(std::string_view name) const;
    std::shared_ptr<DisplayObject> getControl(std::string_view name, bool dontWarn = false) const;
    std::shared_ptr<DisplayObject> getDisplayObject(std::string_view name) const { return getControl(name); }
    // Warns on the console when the group or the index does not exist.
    std::shared_ptr<DisplayObject> getControlFromGroup(std::string_view group, int index) const;
    int getControlGroupLength(std::string_view group) const;

    // Typed getters: the control when it is of that kind, else none.
    template <class T>
    std::shared_ptr<T> getControlOfKind(std::string_view name, bool dontWarn = false) const {
        return std::dynamic_pointer_cast<T>(getControl(name, dontWarn));
    }
    template <class T>
    std::shared_ptr<T> getControlOfKindFromGroup(std::string_view group, int index) const {
        return std::dynamic_pointer_cast<T>(getControlFromGroup(group, index));
    }
    // Any button of the control kit but a toggle, the layout push buttons included.
    std::shared_ptr<ui::Button> getButton(std::string_view name, bool dontWarn = false) const;
    std::shared_ptr<ui::Label> getLabel(std::string_view name) const;
    std::shared_ptr<AnimatedDisplayObjectContainer> getAnimatedDisplayObjectContainer(std::string_view name) const;
    std::shared_ptr<Image> getImage(std::string_view name) const;
    std::shared_ptr<ui::Slider> getSlider(std::string_view name) const;
    std::shared_ptr<Sprite> getSprite(std::string_view name) const;
    std::shared_ptr<ui::ScrollContainer> getScrollContainer(std::string_view name) const;
    std::shared_ptr<Quad> getQuad(std::string_view name) const;
    std::shared_ptr<ui::Button> getButtonFromGroup(std::string_view group, int index) const;
    std::shared_ptr<Sprite> getSpriteFromGroup(std::string_view group, int index) const;
    std::shared_ptr<ui::Label> getLabelFromGroup(std::string_view group, int index) const;
    std::shared_ptr<Image> getImageFromGroup(std::string_view group, int index) const;
    std::shared_ptr<Quad> getQuadFromGroup(std::string_view group, int index) const;
    // The controls library's labels and its stacking container; the kinds are named here by
    // their class, so only a caller that includes the class's header instantiates these.
    template <class L = LocLabel>
    std::shared_ptr<L> getLocLabel(std::string_view name) const {
        return getControlOfKind<L>(name);
    }
    template <class L = LocLabel>
    std::shared_ptr<L> getLocLabelFromGroup(std::string_view group, int index) const {
        return getControlOfKindFromGroup<L>(group, index);
    }
    template <class L = AnimatedLabel>
    std::shared_ptr<L> getAnimatedLabel(std::string_view name) const {
        return getControlOfKind<L>(name);
    }
    template <class Group = LayoutGroup>
    std::shared_ptr<Group> getLayoutGroup(std::string_view name) const {
        return getControlOfKind<Group>(name);
    }
    template <class Group = LayoutGroup>
    std::shared_ptr<Group> getLayoutGroupFromGroup(std::string_view group, int index) const {
        return getControlOfKindFromGroup<Group>(group, index);
    }

    // Writes the debug line "<mediator name>::<name>()".
    void logFunctionCall(std::string_view name) const;

protected:
    // Must give the mediator's screen; the base gives none, which refuses the mediator.
    virtual std::shared_ptr<BaseLayoutView> getView() { return nullptr; }
    // The view the mediator map injected, as the subclass's screen class (none for another).
    template <class V>
    std::shared_ptr<V> injectedView() const {
        return std::dynamic_pointer_cast<V>(injectedView_.lock());
    }

    // Hooks, empty here.
    virtual void onMediatorRegister() {}
    virtual void onAddedToStage() {}
    virtual void viewLoaded() {}
    virtual void registerListeners() {}
    virtual void layoutComplete() {}
    virtual void onRemoveFromStage() {}
    virtual void onMediatorRemove() {}
    virtual void onKeyDown(KeyboardEvent&) {}
    virtual void onKeyUp(KeyboardEvent&) {}
    // Calls registerListeners; an override may wrap the call.
    virtual void internalRegisterListeners() { registerListeners(); }

    // Context values of the screen.
    Value setContextValue(const std::string& name, const Value& value, bool alwaysAllowChecks = false);
    Value getContextValue(const std::string& name) const;
    Value incrementContextValue(const std::string& name, double amount = 1);

    // Subscription bookkeeping, recorded in the mediator's listener manager. A dispatcher that
    // is none only logs a warning.
    void addListener(EventDispatcher* dispatcher, std::string_view type, const EventListener& listener);
    void removeListener(EventDispatcher* dispatcher, std::string_view type, const EventListener& listener);
    // As addListener, silently doing nothing for a control that is none.
    void addControlEventListener(EventDispatcher* control, std::string_view type, const EventListener& listener);
    Connection addControlSignalListener(DynamicSignal& signal, const SignalListener& listener);
    // The name is for the reader only.
    Connection addNamedSignal(DynamicSignal& signal, const SignalListener& listener, const std::string& name);
    Connection addOnceSignal(DynamicSignal& signal, const SignalListener& listener, const std::string& name = {});
    void removeSignal(DynamicSignal& signal, const SignalListener& listener);
    void removeAllListeners();

    // Finds the button by name, else as the first of the group of that name, and subscribes
    // the listeners given to its "triggered" and "touch" events, in `manager` when one is given
    // (so that the subscription ends with that manager's owner), else in the mediator's. Logs
    // a warning and gives none when there is no such button.
    std::shared_ptr<ui::Button> addButtonListeners(std::string_view name, const EventListener& triggered,
                                               const TouchListener& touch = nullptr,
                                               ListenerManager* manager = nullptr);
    // Drops what addButtonListeners added, from the same manager.
    std::shared_ptr<ui::Button> removeButtonListeners(std::string_view name, const EventListener& triggered,
                                                  const TouchListener& touch = nullptr,
                                                  ListenerManager* manager = nullptr);

    ConsoleModel* console() const;
    const std::shared_ptr<PlayerModel>& playerModel() const { return playerModel_; }
    const std::shared_ptr<PopupQueue>& popupQueue() const { return popupQueue_; }
    const std::shared_ptr<IPromotionsService>& promotionsService() const { return promotionsService_; }

private:
    // A signal listener that reaches this mediator while it lives.
    SignalListener forThis(void (BaseLayoutViewMediator::*step)());
    void onViewLoaded();
    void onLayoutComplete();
    void onViewRemoved();
    void onRemoveAllListeners();
    void updateTrackProgress();
    void displayHelp() {}
    // Runs one step; an error is logged under the label and the caller goes on.
    void guarded(std::string_view label, const std::function<void()>& step);
    std::shared_ptr<ui::Button> findButton(std::string_view name) const;
    // The button findButton gives, after the change ran on it with the manager given, else
    // the mediator's.
    std::shared_ptr<ui::Button> withButton(std::string_view name, ListenerManager* manager,
                                           const std::function<void(ListenerManager&, ui::Button&)>& change);
    // Whether there is a dispatcher; for none the call's name is logged as a warning.
    bool present(const EventDispatcher* dispatcher, std::string_view call) const;
    std::string screenName() const;
    void trace(std::string_view suffix) const;

    std::string mediatorName_;
    std::weak_ptr<DisplayObject> injectedView_;
    std::weak_ptr<BaseLayoutView> screen_;
    ListenerManager listenerManager_;
    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<PopupQueue> popupQueue_;
    std::shared_ptr<IPromotionsService> promotionsService_;
};

}  // namespace lumi
