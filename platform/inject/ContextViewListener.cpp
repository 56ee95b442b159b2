/*
 * Listens on the root view for added and removed events and passes the affected subtree to the two
 * maps. Either map may be null and is then skipped. On arrival the view map goes first, so views
 * have their injections before mediators are made for them.
 */
#include "platform/inject/ContextViewListener.h"

#include "platform/event/Event.h"

namespace lumi {

ContextViewListener::ContextViewListener(const std::shared_ptr<DisplayObjectContainer>& root, ViewMap* viewMap,
                                         MediatorMap* mediatorMap)
    : viewMap_(viewMap), mediatorMap_(mediatorMap) {
    added_ = root->addEventListener(Event::ADDED, [this](Event& e) { onAdded(e); });
    removed_ = root->addEventListener(Event::REMOVED, [this](Event& e) { onRemoved(e); });
}

// Calls f on the parent before its children, which gives the parents-first order.
template <typename F>
void ContextViewListener::forSubtree(const std::shared_ptr<DisplayObject>& top, F&& f) {
    f(top);
    ViewTreeTraits<DisplayObject>::forEachChild(*top, [&](const std::shared_ptr<DisplayObject>& child) {
        // A child taken away by the work on an earlier one is no longer part of this subtree.
        if (child->parentPointer() == top.get()) forSubtree(child, f);
    });
}

void ContextViewListener::onAdded(Event& e) {
    auto* target = e.targetAs<DisplayObject>();
    if (!target) return;
    // The shared pointer keeps the object alive while injections and mediators run code that may
    // detach it.
    std::shared_ptr<DisplayObject> top = target->sharedFromThis();
    if (viewMap_) viewMap_->viewAdded(top);
    // Asked only after the view map has run, because an injection may have taken the object off
    // the stage.
    if (mediatorMap_ && top->isOnStage()) {
        forSubtree(top, [this](const std::shared_ptr<DisplayObject>& view) { mediatorMap_->viewAddedToStage(view); });
    }
}

void ContextViewListener::onRemoved(Event& e) {
    auto* target = e.targetAs<DisplayObject>();
    // The object is still linked during this event, so isOnStage() tells whether the subtree is
    // leaving the stage; one that was off it is skipped.
    if (!target || !mediatorMap_ || !target->isOnStage()) return;
    forSubtree(target->sharedFromThis(),
               [this](const std::shared_ptr<DisplayObject>& view) { mediatorMap_->viewRemovedFromStage(view); });
}

}  // namespace lumi
