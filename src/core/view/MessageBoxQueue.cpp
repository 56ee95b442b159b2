#include "core/view/MessageBoxQueue.h"

#include "core/error/ErrorReporting.h"
#include "core/schedule/ProcessManager.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"

namespace lumi {

void MessageBoxQueue::inject(Injector& in) {
    in.fill(layers_);
    in.fill(factories_);
    in.fill(scheduler_);
    injector_ = in.weak_from_this();
}

void MessageBoxQueue::show(ViewLayerManager& layers, DisplayFactories* factories, Injector* injector,
                           const Value& data) {
    auto box = factories && injector ? factories->make(VIEW_CLASS, *injector, data) : nullptr;
    if (!box) {
        ErrorReporting::current().reportClientError("MessageBoxError", "No message box screen to show the message with",
                                                  std::nullopt, std::nullopt, data);
        return;
    }
    layers.layerAddChild(LAYER, box);
}

std::shared_ptr<DisplayObject> MessageBoxQueue::openBox() const {
    auto layers = layers_.lock();
    if (!layers || !layers->hasLayer(LAYER)) return nullptr;
    const auto layer = layers->getLayer(LAYER);
    // A box that is leaving is still the layer's child while its removal is announced.
    for (int i = 0; i < layer->numChildren(); ++i) {
        const auto& child = layer->getChildAt(i);
        if (child->name() == VIEW_NAME && child.get() != leaving_) return child;
    }
    return nullptr;
}

void MessageBoxQueue::request(Value data) {
    auto layers = layers_.lock();
    if (!layers || !layers->hasLayer(LAYER)) return;
    // Behind every box that waits already; on a free layer the first of them shows now, so
    // that no box depends on a call the scheduler may have dropped meanwhile.
    waiting_.push_back(std::move(data));
    showNext();
}

void MessageBoxQueue::waitFor(const std::shared_ptr<DisplayObject>& box) {
    watched_.disconnect();
    std::weak_ptr<MessageBoxQueue> weak = weak_from_this();
    const DisplayObject* target = box.get();
    // "removed" bubbles: only the box's own removal counts, not that of one of its controls.
    watched_ = box->addEventListener(Event::REMOVED, [weak, target](Event& e) {
        auto self = weak.lock();
        if (self && e.target() == target) self->boxLeft(target);
    });
}

void MessageBoxQueue::boxLeft(const DisplayObject* box) {
    watched_.disconnect();
    if (auto scheduler = scheduler_.lock()) {
        std::weak_ptr<MessageBoxQueue> weak = weak_from_this();
        scheduler->delayCallNamed(
            [weak] {
                if (auto self = weak.lock()) self->showNext();
            },
            0, SHOW_NEXT);
        return;
    }
    // Without a scheduler the next box shows at once, beside the one on its way out.
    leaving_ = box;
    showNext();
    leaving_ = nullptr;
}

void MessageBoxQueue::showNext() {
    auto layers = layers_.lock();
    if (!layers || !layers->hasLayer(LAYER)) return;
    while (!waiting_.empty()) {
        if (auto open = openBox()) {
            // Another box took the layer meanwhile: the next one waits for it in turn.
            waitFor(open);
            return;
        }
        Value data = std::move(waiting_.front());
        waiting_.pop_front();
        auto injector = injector_.lock();
        show(*layers, factories_.lock().get(), injector.get(), data);
    }
}

}  // namespace lumi
