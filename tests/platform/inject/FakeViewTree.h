#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/inject/BasicMediatorMap.h"
#include "platform/inject/BasicViewMap.h"

namespace lumi::testing {

// A minimal display tree that keeps the contract the maps rely on: a subtree added under the
// root is handed to the view map before anything of it reaches the stage; each object
// reaching the stage is handed to the mediator map before its own handlers run (parents
// first); each object leaving is handed over before it is taken off.
struct FakeNode : std::enable_shared_from_this<FakeNode> {
    virtual ~FakeNode() = default;
    explicit FakeNode(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    FakeNode* parent = nullptr;
    std::vector<std::shared_ptr<FakeNode>> children;
    std::vector<std::function<void()>> onAddedToStage;
};

}  // namespace lumi::testing

template <>
struct lumi::ViewTreeTraits<lumi::testing::FakeNode> {
    static lumi::testing::FakeNode* parent(const lumi::testing::FakeNode& n) { return n.parent; }
    template <typename F>
    static void forEachChild(const lumi::testing::FakeNode& n, F&& visit) {
        const auto snapshot = n.children;
        for (const auto& c : snapshot) visit(c);
    }
};

namespace lumi::testing {

struct FakeDisplay {
    std::shared_ptr<FakeNode> stage = std::make_shared<FakeNode>("stage");
    std::shared_ptr<FakeNode> root = std::make_shared<FakeNode>("root");
    BasicViewMap<FakeNode>* viewMap = nullptr;
    BasicMediatorMap<FakeNode>* mediatorMap = nullptr;

    FakeDisplay() { attach(stage, root); }

    bool onStage(const FakeNode& n) const {
        for (const FakeNode* p = &n; p; p = p->parent) {
            if (p == stage.get()) return true;
        }
        return false;
    }

    void addChild(const std::shared_ptr<FakeNode>& parent, const std::shared_ptr<FakeNode>& child) {
        if (child->parent) removeChild(child);
        attach(parent, child);
        if (!onStage(*parent)) return;
        if (viewMap) viewMap->viewAdded(child);
        reachStage(child);
    }

    void removeChild(const std::shared_ptr<FakeNode>& child) {
        FakeNode* parent = child->parent;
        if (!parent) return;
        if (onStage(*parent)) leaveStage(child);
        std::erase(parent->children, child);
        child->parent = nullptr;
    }

private:
    static void attach(const std::shared_ptr<FakeNode>& parent, const std::shared_ptr<FakeNode>& child) {
        child->parent = parent.get();
        parent->children.push_back(child);
    }
    void reachStage(const std::shared_ptr<FakeNode>& n) {
        if (mediatorMap) mediatorMap->viewAddedToStage(n);
        const auto handlers = n->onAddedToStage;
        for (const auto& h : handlers) h();
        const auto snapshot = n->children;
        for (const auto& c : snapshot) {
            if (c->parent == n.get()) reachStage(c);
        }
    }
    void leaveStage(const std::shared_ptr<FakeNode>& n) {
        if (mediatorMap) mediatorMap->viewRemovedFromStage(n);
        const auto snapshot = n->children;
        for (const auto& c : snapshot) leaveStage(c);
    }
};

}  // namespace lumi::testing
