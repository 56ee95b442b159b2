#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/inject/Mediator.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/signal/Signal.h"
#include "screen/expression/IEvalLookup.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/ITargetResolver.h"
#include "screen/util/RecordedSubscriptions.h"

namespace lumi {

class AnimatedDisplayObjectContainer;
class IDataModel;
class Image;
class LayoutSubView;
class MiniProcessManager;
class Quad;
class Sprite;

namespace ui {
class Button;
class Label;
class LayoutGroup;
class ScrollContainer;
class Slider;
class TextInput;
}  // namespace ui

// The base of the mediators of layout sub-views: it ties the mediator to its sub-view's load
// and disposal and gives it the sub-view's lookups. A subclass receives its sub-view from the
// mediator map (by its own class) and hands it back through getView().
//
// onLoad runs once the sub-view is built: from its loadSignal when the mediator registers
// before the load, else on the next frame of the sub-view's scheduler. When the sub-view is
// disposed, onDispose runs and every subscription the mediator recorded is dropped.
class LayoutSubViewMediator : public Mediator,
                              public IEvaluator,
                              public IEvalLookup,
                              public ITargetResolver,
                              protected RecordedSubscriptions,
                              public std::enable_shared_from_this<LayoutSubViewMediator> {
public:
    LayoutSubViewMediator();
    ~LayoutSubViewMediator() override;

    // The sub-view, taken from getView(); none from getView() throws lumi::Error.
    void postConstruct() override;
    void onRegister() override;
    // The subscriptions stay until the sub-view is disposed.
    void onRemove() override {}

    // The mediator's class name.
    const std::string& name() const;
    // The sub-view, while it lives.
    std::shared_ptr<LayoutSubView> view() const { return view_.lock(); }
    std::shared_ptr<MiniProcessManager> localProcessManager() const;

    // The sub-view's operations, passed through; none (or nothing) once the sub-view is gone.
    Value lookup(std::string_view variable) override;
    Value evaluate(const Value& value) override;
    Value setVariable(std::string_view name, const Value& value) override;
    std::shared_ptr<ContextMap> getVariables() override;
    std::shared_ptr<DisplayObject> getControl(std::string_view name, bool dontWarn = false, int index = -1) override;
    // Always none.
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    int index = 0) override;
    std::shared_ptr<AnimatedDisplayObjectContainer> getAnimatedDisplayObjectContainer(std::string_view name) const;
    std::shared_ptr<IDataModel> getDataModel(std::string_view id) const;
    bool hasControl(std::string_view name) const;
    std::shared_ptr<ui::Slider> getSlider(std::string_view name) const;
    std::shared_ptr<Sprite> getSprite(std::string_view name) const;
    std::shared_ptr<ui::ScrollContainer> getScrollContainer(std::string_view name) const;
    std::shared_ptr<ui::Button> getButton(std::string_view name) const;
    std::shared_ptr<ui::Label> getLabel(std::string_view name) const;
    std::shared_ptr<ui::LayoutGroup> getLayoutGroup(std::string_view name) const;
    std::shared_ptr<Image> getImage(std::string_view name) const;
    std::shared_ptr<ui::TextInput> getTextInput(std::string_view name) const;
    std::shared_ptr<Quad> getQuad(std::string_view name) const;
    int getControlGroupLength(std::string_view id) const;
    std::shared_ptr<DisplayObject> getControlFromGroup(std::string_view id, int index) const;
    bool tagHasControls(std::string_view tag) const;
    std::shared_ptr<DisplayObject> getControlByTag(std::string_view tag) const;
    int getControlGroupIndex(const DisplayObject* element) const;
    std::shared_ptr<ui::LayoutGroup> getLayoutGroupFromGroup(std::string_view id, int index) const;
    std::shared_ptr<ui::Button> getButtonFromGroup(std::string_view id, int index) const;
    std::shared_ptr<ui::Label> getLabelFromGroup(std::string_view id, int index) const;
    std::shared_ptr<Image> getImageFromGroup(std::string_view id, int index) const;

    // Its subscriptions, dropped when the sub-view is disposed.
    using RecordedSubscriptions::listenerManager;

protected:
    // Overridden by every subclass to give its sub-view.
    virtual std::shared_ptr<LayoutSubView> getView() { return nullptr; }
    // The sub-view is built.
    virtual void onLoad() {}
    // The sub-view is being disposed; the base drops every recorded subscription (and does so
    // after a subclass's override as well).
    virtual void onDispose();

    Value setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks = false);
    Value getContextValue(std::string_view name) const;
    Value incrementContextValue(std::string_view name, double amount = 1);

    // The subscription calls (addNamedSignal, addListener and the rest) come from
    // RecordedSubscriptions, for subclasses only, recorded in the mediator's own manager.

    // The button of that name, else the first element of the group of that name when it is a
    // button; none when there is neither. Its "triggered" event goes to triggered and, when
    // given, its "touch" event to touch, recorded in the given manager or else the mediator's.
    std::shared_ptr<ui::Button> addButtonListeners(std::string_view buttonName, std::function<void(Event&)> triggered,
                                                   std::function<void(Event&)> touch = {},
                                                   ListenerManager* listenerManager = nullptr);

private:
    // The call on the sub-view, or the empty answer once it is gone.
    template <typename F>
    std::invoke_result_t<F, LayoutSubView&> pass(F&& call, std::invoke_result_t<F, LayoutSubView&> empty = {}) const {
        auto v = view_.lock();
        return v ? call(*v) : empty;
    }
    void loaded();
    void disposing();

    mutable std::string name_;
    std::weak_ptr<LayoutSubView> view_;
};

}  // namespace lumi
