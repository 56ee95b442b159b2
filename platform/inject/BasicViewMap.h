#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injectable.h"
#include "platform/inject/Injector.h"
#include "platform/inject/ViewTreeTraits.h"

namespace lumi {

// Injects display objects of registered types when they are added under the context's root
// view, so that objects built by plain construction (process steps, screens, sub-views) get
// their injections and post-construct step before they reach the stage.
//
// The display list calls viewAdded(top) when a subtree is added under the root, before any
// added-to-stage handler in that subtree runs; the whole subtree is injected then, parents
// before children. An object is injected once: one created with injection, or added again,
// is left alone.
template <typename Node>
class BasicViewMap {
public:
    using Traits = ViewTreeTraits<Node>;

    BasicViewMap(std::shared_ptr<Injector> injector, std::weak_ptr<Node> contextView)
        : injector_(std::move(injector)), contextView_(std::move(contextView)) {}

    // T must be a Node and Injectable.
    template <typename T>
    void mapType() {
        static_assert(std::is_base_of_v<Injectable, T>, "a view-mapped type must be Injectable");
        if (hasType<T>()) return;
        types_.push_back(Entry{typeid(T), [](Node& n) { return dynamic_cast<T*>(&n) != nullptr; }});
    }
    template <typename T>
    void unmapType() {
        std::erase_if(types_, [](const Entry& e) { return e.type == typeid(T); });
    }
    template <typename T>
    bool hasType() const {
        for (const auto& e : types_) {
            if (e.type == typeid(T)) return true;
        }
        return false;
    }

    // Whether the node is the root view or lies below it.
    bool underContextView(const Node& node) const {
        std::shared_ptr<Node> root = contextView_.lock();
        for (const Node* n = &node; n; n = Traits::parent(*n)) {
            if (n == root.get()) return true;
        }
        return false;
    }

    void viewAdded(const std::shared_ptr<Node>& top) {
        if (top && !types_.empty() && underContextView(*top)) visit(top);
    }

private:
    struct Entry {
        std::type_index type;
        std::function<bool(Node&)> matches;
    };

    void visit(const std::shared_ptr<Node>& node) {
        if (matches(*node)) {
            if (auto* injectable = dynamic_cast<Injectable*>(node.get()); injectable && !injectable->injected()) {
                UncaughtErrors::runGuarded([&] { injector_->injectInto(*injectable); });
            }
        }
        Traits::forEachChild(*node, [&](const std::shared_ptr<Node>& child) {
            // Taken off by an injection of an earlier sibling: not ours to inject any more.
            if (child && Traits::parent(*child) == node.get()) visit(child);
        });
    }

    bool matches(Node& node) const {
        for (const auto& e : types_) {
            if (e.matches(node)) return true;
        }
        return false;
    }

    std::shared_ptr<Injector> injector_;
    std::weak_ptr<Node> contextView_;
    std::vector<Entry> types_;
};

}  // namespace lumi
