#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injector.h"
#include "platform/inject/Mediator.h"
#include "platform/inject/ViewTreeTraits.h"

namespace lumi {

// Pairs view classes with mediator classes. The display list calls viewAddedToStage(view)
// for each object reaching the stage under the context's root, before that object's own
// added-to-stage handlers, and viewRemovedFromStage(view) for each object leaving it.
//
// On arrival of a view of a mapped class (the exact class first, else the first mapped base
// class it derives from), one mediator is created in a child injector that has the view
// mapped under its mapped class and under Node, injected, registered and told onRegister().
// On departure it is told onRemove() and dropped. With a tear-down queue set, the departure
// runs from that queue (the end of the frame), and a view that comes back before the queue
// runs keeps its mediator.
template <typename Node>
class BasicMediatorMap {
public:
    using Traits = ViewTreeTraits<Node>;
    using TearDownQueue = std::function<void(std::function<void()>)>;

    BasicMediatorMap(std::shared_ptr<Injector> injector, std::weak_ptr<Node> contextView)
        : injector_(std::move(injector)), contextView_(std::move(contextView)) {}
    BasicMediatorMap(const BasicMediatorMap&) = delete;
    BasicMediatorMap& operator=(const BasicMediatorMap&) = delete;
    ~BasicMediatorMap() { *alive_ = false; }

    template <typename View, typename M>
    void map() {
        static_assert(std::is_base_of_v<Mediator, M>, "a mediator must derive from Mediator");
        unmap<View>();
        mappings_.push_back(Mapping{typeid(View),
                                    [](Node& n) { return dynamic_cast<View*>(&n) != nullptr; },
                                    [](Injector& scope, const std::shared_ptr<Node>& view) -> std::shared_ptr<Mediator> {
                                        scope.mapInstance<View>(std::dynamic_pointer_cast<View>(view));
                                        return scope.instantiate<M>();
                                    }});
    }
    // Later arrivals of the class get no mediator; mediators already made stay with their views.
    template <typename View>
    void unmap() {
        std::erase_if(mappings_, [](const Mapping& m) { return m.view == typeid(View); });
    }
    template <typename View>
    bool hasMapping() const {
        for (const auto& m : mappings_) {
            if (m.view == typeid(View)) return true;
        }
        return false;
    }

    void setTearDownQueue(TearDownQueue queue) { queue_ = std::move(queue); }

    void viewAddedToStage(const std::shared_ptr<Node>& view) {
        if (!view) return;
        sweep();
        auto it = live_.find(std::weak_ptr<Node>(view));
        if (it != live_.end()) {
            it->second.leaving = false;  // back before its tear-down ran
            return;
        }
        const Mapping* mapping = mappingFor(*view);
        if (!mapping || !underContextView(*view)) return;
        std::shared_ptr<Mediator> mediator;
        UncaughtErrors::runGuarded([&] {
            // The view is injectable only while its mediator is made; the mediator keeps the
            // context's injector, not this scope, when it asks for one.
            std::shared_ptr<Injector> scope = injector_->createChild();
            scope->mapInstance<Node>(view);
            scope->mapInstance<Injector>(injector_);
            mediator = mapping->create(*scope, view);
        });
        if (!mediator) return;
        live_.emplace(std::weak_ptr<Node>(view), Live{mediator, false});
        UncaughtErrors::runGuarded([&] { mediator->onRegister(); });
    }

    void viewRemovedFromStage(const std::shared_ptr<Node>& view) {
        if (!view) return;
        auto it = live_.find(std::weak_ptr<Node>(view));
        if (it == live_.end()) return;
        if (!queue_) {
            tearDown(it);
            return;
        }
        it->second.leaving = true;
        queue_([this, alive = alive_, key = std::weak_ptr<Node>(view)] {
            if (!*alive) return;
            auto found = live_.find(key);
            if (found != live_.end() && found->second.leaving) tearDown(found);
        });
    }

    std::shared_ptr<Mediator> mediatorOf(const std::shared_ptr<Node>& view) const {
        auto it = live_.find(std::weak_ptr<Node>(view));
        return it == live_.end() ? nullptr : it->second.mediator;
    }
    bool hasMediator(const std::shared_ptr<Node>& view) const { return mediatorOf(view) != nullptr; }
    std::size_t size() const { return live_.size(); }

private:
    struct Mapping {
        std::type_index view;
        std::function<bool(Node&)> matches;
        std::function<std::shared_ptr<Mediator>(Injector&, const std::shared_ptr<Node>&)> create;
    };
    struct Live {
        std::shared_ptr<Mediator> mediator;
        bool leaving;
    };
    using LiveMap = std::map<std::weak_ptr<Node>, Live, std::owner_less<std::weak_ptr<Node>>>;

    const Mapping* mappingFor(Node& view) const {
        for (const auto& m : mappings_) {
            if (m.view == typeid(view)) return &m;
        }
        for (const auto& m : mappings_) {
            if (m.matches(view)) return &m;
        }
        return nullptr;
    }

    bool underContextView(const Node& node) const {
        std::shared_ptr<Node> root = contextView_.lock();
        for (const Node* n = &node; n; n = Traits::parent(*n)) {
            if (n == root.get()) return true;
        }
        return false;
    }

    void tearDown(typename LiveMap::iterator it) {
        std::shared_ptr<Mediator> mediator = std::move(it->second.mediator);
        live_.erase(it);
        UncaughtErrors::runGuarded([&] { mediator->onRemove(); });
    }

    // Views freed without leaving the stage first still release their mediators.
    void sweep() {
        std::vector<std::weak_ptr<Node>> gone;
        for (const auto& [view, live] : live_) {
            if (view.expired()) gone.push_back(view);
        }
        for (const auto& view : gone) {
            auto it = live_.find(view);
            if (it != live_.end()) tearDown(it);
        }
    }

    std::shared_ptr<Injector> injector_;
    std::weak_ptr<Node> contextView_;
    std::vector<Mapping> mappings_;
    LiveMap live_;
    TearDownQueue queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumi
