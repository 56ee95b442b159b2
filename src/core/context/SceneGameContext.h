#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/ClassBindings.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/context/ContextRuntime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/event/EventDispatcher.h"
#include "platform/event/ScopedConnection.h"
#include "platform/inject/ContextViewListener.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi {

class Call;
class Event;
class ProcessManager;

// The base of the composition root. It owns the container of the application, creates the
// six display layers and runs start-up as a chain of step processes on the frame clock: the
// child steps of one root Call all run in the first frame, in the order added, and the root's
// own step (startup13) in the second, which ends by calling init().
//
// Each step binds one group of single instances, named values, interface implementations and
// signal-to-command pairs. Classes of the subsystems built on top of this one are bound by
// step binders that those subsystems add (addStepBinder): a step runs its own bindings, then
// its binders in the order added; startup13 runs its binders before init().
//
// Make contexts with create<T>(...), which starts the chain once the root view is on the stage
// when automatic start is on: a constructor cannot reach the overrides of a subclass.
//
// A step that throws is reported through the uncaught-error path and, being a process step,
// is tried again on the next frame; the steps after it wait.
class SceneGameContext : public std::enable_shared_from_this<SceneGameContext> {
public:
    using StepBinder = std::function<void(SceneGameContext&)>;

    static constexpr const char* LAYERS[] = {"hidden", "game", "hud", "popup", "overlay", "floater"};

    SceneGameContext(std::shared_ptr<DisplayObjectContainer> rootView, ContextRuntime runtime, bool autoStart = true,
                     Object valueMap = {}, ClassBindings classMap = {}, ClassBindings signalCommandMap = {});
    virtual ~SceneGameContext();
    SceneGameContext(const SceneGameContext&) = delete;
    SceneGameContext& operator=(const SceneGameContext&) = delete;

    template <typename T, typename... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto context = std::make_shared<T>(std::forward<A>(args)...);
        context->begin();
        return context;
    }

    // Added before start-up; the step names are those of the operations.
    void addStepBinder(const std::string& step, StepBinder binder);

    const std::shared_ptr<Injector>& injector() const { return injector_; }
    ViewMap& viewMap() { return *viewMap_; }
    MediatorMap& mediatorMap() { return *mediatorMap_; }
    // The context's event bus, injectable as EventDispatcher.
    const std::shared_ptr<EventDispatcher>& eventDispatcher() const { return eventDispatcher_; }
    // Created on first use, over a child of the context's container.
    NamedSignalCommandMap& signalCommandMap();
    const std::shared_ptr<DisplayObjectContainer> rootView() const { return rootView_.lock(); }
    const ContextRuntime& runtime() const { return runtime_; }

    const Object& valueMap() const { return valueMap_; }
    const ClassBindings& classMap() const { return classMap_; }
    const ClassBindings& signalCommandBindings() const { return signalCommandBindings_; }
    // The named start-up entries; the device fills them in its first step.
    const Ref<Object>& launchParameters() const { return launchParameters_; }
    // The launch entry as text; empty when absent or not a text.
    std::string launchText(std::string_view name) const;
    // Shared by reference and bound as "isInteractive": preloader, loading, DailySpin.
    const Ref<Object>& interactivityFlags() const { return interactivityFlags_; }
    static bool isPMX() { return false; }

    bool started() const { return started_; }
    bool initialised() const { return initCount_ > 0; }

    // Builds the layers and places the start-up chain on "hidden". Runs once; a second call
    // does nothing.
    virtual void startup();

protected:
    // The configuration's values, which a device adjusts in its first step before they become
    // named values.
    Object& editableValueMap() { return valueMap_; }
    virtual void addStartupCalls(const std::shared_ptr<Call>& root);
    // Adds a child step that runs `step` and then the binders of `name`.
    void addStep(const std::shared_ptr<Call>& root, const std::string& name, void (SceneGameContext::*step)());
    void addStep(const std::shared_ptr<Call>& root, const std::string& name, std::function<void()> step);
    void runBinders(const std::string& step);

    virtual void startup0();
    virtual void startup1();
    virtual void startup2();
    virtual void startup3();
    virtual void startup4();
    virtual void startup5();
    virtual void startup6();
    virtual void startup7();
    virtual void startup8();
    virtual void startup9();
    virtual void startup10();
    virtual void startup11();
    virtual void startup12();
    virtual void startup13();
    // Called once, at the end of the chain; the base does nothing.
    virtual void init();
    virtual void onGpuContextCreated(Event& event);

    // Binds a single named signal of class S (the instance the container already holds, or a
    // new one) and gives it the name.
    template <typename S>
    std::shared_ptr<S> bindNamedSignal(const std::string& name) {
        return signalCommandMap().instanceFor<S>(name);
    }

private:
    void begin();
    void listenForGpuContexts();

    std::weak_ptr<DisplayObjectContainer> rootView_;
    ContextRuntime runtime_;
    bool autoStart_;
    Object valueMap_;
    ClassBindings classMap_;
    ClassBindings signalCommandBindings_;
    std::shared_ptr<Injector> injector_;
    std::weak_ptr<ProcessManager> scheduler_;
    std::shared_ptr<EventDispatcher> eventDispatcher_;
    std::shared_ptr<ViewMap> viewMap_;
    std::shared_ptr<MediatorMap> mediatorMap_;
    std::unique_ptr<ContextViewListener> viewListener_;
    std::unique_ptr<NamedSignalCommandMap> commandMap_;
    Ref<Object> launchParameters_ = Object::make();
    Ref<Object> interactivityFlags_ = Object::make();
    std::map<std::string, std::vector<StepBinder>> binders_;
    bool started_ = false;
    int initCount_ = 0;
    bool gpuContextKnown_ = false;
    ScopedConnection gpuCreated_;
    ScopedConnection addedToStage_;
};

}  // namespace lumi
