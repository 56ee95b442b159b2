#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/event/ScopedConnection.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"

namespace lumi {

class Event;

// Hands what happens under a context's root view to its view map and mediator map.
//
// The display list dispatches "added" on an added object, bubbling, while the object is
// already linked and before "addedToStage" goes to it and its descendants; this listener hears
// it on the root view. It then injects the whole added subtree (view map) and, when the subtree
// is on the stage, creates the mediators of its views, parents first (mediator map): all of
// that before any added-to-stage handler of the subtree runs. "removed" (also bubbling, sent
// while the object is still linked) hands every view of the removed subtree that was on the
// stage to the mediator map, which tears its mediator down (at once, or from the map's
// tear-down queue).
//
// A listener below the root that stops the propagation of "added" or "removed" keeps this
// listener from hearing it.
class ContextViewListener {
public:
    // The maps must outlive the listener; the root view is held weakly.
    ContextViewListener(const std::shared_ptr<DisplayObjectContainer>& root, ViewMap* viewMap, MediatorMap* mediatorMap);
    ContextViewListener(const ContextViewListener&) = delete;
    ContextViewListener& operator=(const ContextViewListener&) = delete;

private:
    void onAdded(Event& e);
    void onRemoved(Event& e);
    template <typename F>
    static void forSubtree(const std::shared_ptr<DisplayObject>& top, F&& f);

    ViewMap* viewMap_;
    MediatorMap* mediatorMap_;
    ScopedConnection added_;
    ScopedConnection removed_;
};

}  // namespace lumi
