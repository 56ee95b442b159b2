/*
 * Each style name has a pool with two lists: instantiateStyle takes an instance from the free list
 * or builds one and records it as used, and giveBack moves it back, whether an explicit return or
 * an event listener asks for it. All of this sits in one State behind a shared_ptr, which the
 * listeners reach only through a weak_ptr, so an event that arrives after the pools are gone does
 * nothing. The lists hold strong references, which keep a waiting instance alive while it has no
 * parent.
 */
#include "screen/view/StyleTemplates.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/error/Error.h"
#include "platform/event/Connection.h"
#include "platform/event/Event.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/util/AnimationUtil.h"

namespace lumi {

using Instance = std::shared_ptr<DisplayObject>;

struct StyleTemplates::State {
    struct Pool {
        std::vector<Instance> free;
        std::vector<Instance> used;
    };
    // The two subscriptions by which a handed-out instance gives itself back.
    struct AutoReturn {
        Connection complete;
        Connection removed;
    };

    Definitions definitions;
    // The transparent comparator lets find() take a string_view without building a string. Looking
    // up a name this way does not create a pool; only the operator[] in instantiateStyle does.
    std::map<std::string, Pool, std::less<>> pools;
    // Keyed by instances that a used list holds, so no key outlives its instance.
    std::unordered_map<const DisplayObject*, AutoReturn> autoReturns;

    void dropAutoReturn(const DisplayObject* instance) {
        const auto it = autoReturns.find(instance);
        if (it == autoReturns.end()) return;
        // The entry is copied out and erased before the connections are cut, so the map no longer
        // lists the instance while that happens.
        AutoReturn subscriptions = it->second;
        autoReturns.erase(it);
        subscriptions.complete.disconnect();
        subscriptions.removed.disconnect();
    }

    // The subscriptions go first because the removal at the end can itself raise the removed
    // event, which would enter here again. The reference must not point into the used list, since
    // the erase would shift that element while the instance is still needed below.
    void giveBack(const Instance& instance, std::string_view name) {
        dropAutoReturn(instance.get());
        const auto pool = pools.find(name);
        if (pool != pools.end()) {
            auto& free = pool->second.free;
            // An instance already waiting is not added twice; otherwise two later callers could be
            // handed the same object.
            if (std::find(free.begin(), free.end(), instance) == free.end()) {
                free.push_back(instance);
                auto& used = pool->second.used;
                const auto at = std::find(used.begin(), used.end(), instance);
                // An instance this pool never handed out is accepted into the free list as well;
                // it is then simply not found here.
                if (at != used.end()) used.erase(at);
            }
        }
        AnimationUtil::stop(instance);
        instance->removeFromParent(Dispose::No);
    }
};

namespace {

// Builds with neither hook and puts back whatever hooks the builder had, so that an instance
// made while a layout is being built does not end that build's hooks.
class NoHooks {
public:
    explicit NoHooks(GameUIBuilder& builder)
        : builder_(builder), veto_(builder.loadTreeHandler()), onCreate_(builder.displayObjectHandler()) {
        builder_.setLoadTreeHandler(nullptr);
        builder_.setDisplayObjectHandler(nullptr);
    }
    // Runs on a throw from loadObject too, so the outer build has its hooks again before the error
    // reaches the caller.
    ~NoHooks() {
        builder_.setLoadTreeHandler(std::move(veto_));
        builder_.setDisplayObjectHandler(std::move(onCreate_));
    }
    NoHooks(const NoHooks&) = delete;
    NoHooks& operator=(const NoHooks&) = delete;

private:
    GameUIBuilder& builder_;
    std::shared_ptr<ILoadTreeHandler> veto_;
    std::shared_ptr<DisplayObjectHandler> onCreate_;
};

}  // namespace

StyleTemplates::StyleTemplates() : state_(std::make_shared<State>()) {}

StyleTemplates::~StyleTemplates() {
    // Instances may outlive the pools (a caller still holds one): none of them may call back.
    for (auto& [instance, subscriptions] : state_->autoReturns) {
        subscriptions.complete.disconnect();
        subscriptions.removed.disconnect();
    }
}

void StyleTemplates::read(const Value& layoutData, IAssetMediator& assets) {
    state_->definitions = LayoutTemplates::read(layoutData, assets);
}

// Only the definitions change: instances already pooled under a name stay there and can still be
// handed out, as built from the earlier definition.
void StyleTemplates::setDefinitions(Definitions definitions) { state_->definitions = std::move(definitions); }

const StyleTemplates::Definitions& StyleTemplates::definitions() const { return state_->definitions; }

bool StyleTemplates::hasStyle(std::string_view name) const {
    return state_->definitions.find(name) != state_->definitions.end();
}

std::shared_ptr<DisplayObject> StyleTemplates::instantiateStyle(GameUIBuilder& builder, std::string_view name,
                                                                const std::shared_ptr<DisplayObjectContainer>& parent,
                                                                bool useCache, bool autoReturn) {
    State& state = *state_;
    Instance instance;
    // A reused instance skips the definition lookup, so a missing definition is an error only when
    // something has to be built.
    if (useCache) {
        const auto pool = state.pools.find(name);
        if (pool != state.pools.end() && !pool->second.free.empty()) {
            instance = pool->second.free.back();
            pool->second.free.pop_back();
            if (parent) parent->addChild(instance);
        }
    }
    if (!instance) {
        const auto definition = state.definitions.find(name);
        if (definition == state.definitions.end())
            throw Error("Could not find style \"" + std::string(name) + "\".", 0, "StyleError");
        {
            // The enclosing block ends before addChild, so the builder's own hooks are back by the
            // time the parent receives the instance.
            NoHooks noHooks(builder);
            instance = builder.loadObject(definition->second).display;
        }
        if (!instance) throw Error("Style \"" + std::string(name) + "\" builds no display object.", 0, "StyleError");
        if (parent) parent->addChild(instance);
    }
    // autoReturn has no effect without useCache, as the listeners are added only below.
    if (!useCache) return instance;

    if (autoReturn) {
        // The entry is overwritten below, so connections still recorded for this instance are cut
        // first; they would otherwise stay subscribed with nothing here to end them.
        state.dropAutoReturn(instance.get());
        const std::weak_ptr<State> weakState = state_;
        const std::weak_ptr<DisplayObject> weakInstance = instance;
        // The instance is captured weakly because its own listeners hold this lambda, and a strong
        // capture would keep it alive through itself. The name is copied since the caller's view
        // may end long before the event.
        auto giveItselfBack = [weakState, weakInstance, key = std::string(name)](Event&) {
            const auto pools = weakState.lock();
            const auto self = weakInstance.lock();
            if (pools && self) pools->giveBack(self, key);
        };
        State::AutoReturn& subscriptions = state.autoReturns[instance.get()];
        subscriptions.complete = instance->addEventListener(Event::COMPLETE, giveItselfBack);
        subscriptions.removed = instance->addEventListener(Event::REMOVED_FROM_STAGE, giveItselfBack);
    }
    // The first cached use of a name creates its pool: the used count is then 1 and the free count
    // 0, and giving the instance back swaps them.
    state.pools[std::string(name)].used.push_back(instance);
    return instance;
}

void StyleTemplates::returnStyleInstance(const std::shared_ptr<DisplayObject>& instance,
                                         std::optional<std::string_view> name) {
    if (!instance) return;
    // Pools are keyed by style name, so leaving the name out reaches the right pool only if the
    // instance is named like its style.
    const std::string key = name ? std::string(*name) : instance->name();
    state_->giveBack(instance, key);
}

void StyleTemplates::returnAllStyleInstances(std::string_view name) {
    const auto pool = state_->pools.find(name);
    if (pool == state_->pools.end()) return;
    // A copy, because giveBack erases from the used list during the walk. With A, B, C handed out
    // and nothing free, the free list becomes C, B, A; as instances are taken from its end, the
    // next three uses get A, B, C again.
    const std::vector<Instance> handedOut = pool->second.used;
    for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it) state_->giveBack(*it, name);
}

void StyleTemplates::disposeAll() {
    // Taken out first: disposing may run code that instantiates or gives back again.
    auto pools = std::move(state_->pools);
    // A moved-from map is valid but not guaranteed empty, hence the explicit clear.
    state_->pools.clear();
    auto autoReturns = std::move(state_->autoReturns);
    state_->autoReturns.clear();
    // Cut before the removals below, so that leaving the stage does not send a disposed instance
    // back into a pool.
    for (auto& [instance, subscriptions] : autoReturns) {
        subscriptions.complete.disconnect();
        subscriptions.removed.disconnect();
    }
    for (auto& [name, pool] : pools) {
        for (auto* list : {&pool.free, &pool.used}) {
            for (const Instance& instance : *list) instance->removeFromParent(Dispose::Yes);
        }
    }
}

std::size_t StyleTemplates::freeCount(std::string_view name) const {
    const auto pool = state_->pools.find(name);
    return pool == state_->pools.end() ? 0 : pool->second.free.size();
}

std::size_t StyleTemplates::usedCount(std::string_view name) const {
    const auto pool = state_->pools.find(name);
    return pool == state_->pools.end() ? 0 : pool->second.used.size();
}

}  // namespace lumi
