/*
 * Finds a named control on the front visible screen and queues a touch at its centre. The search
 * goes from the root view's injector to the layer manager, then through layers, screens and
 * sub-views; a missing link on the way gives null. Touch must come before release, which reuses
 * the point touch stored.
 */
#include "app/ControlPresser.h"

#include "app/LumivaneApp.h"
#include "core/app/MainGameView.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "core/context/SceneGameContext.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {
namespace {

std::shared_ptr<DisplayObject> lookUp(BaseLayoutView& view, std::string_view name) {
    // A view's own control wins over one of the same name in a sub-view; sub-views are searched
    // depth first.
    if (auto control = view.getControl(name, true)) return control;
    for (const auto& [host, sub] : view.subViews()) {
        if (!sub) continue;
        if (auto control = lookUp(*sub, name)) return control;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<BaseLayoutView> ControlPresser::topmostScreen() const {
    const auto& root = game_.root().rootView();
    auto* context = root ? static_cast<SceneGameContext*>(root->context().get()) : nullptr;
    auto layers = context && context->injector() ? context->injector()->get<ViewLayerManager>() : nullptr;
    if (!layers) return nullptr;
    for (const char* name : SCREEN_LAYERS) {
        auto layer = layers->hasLayer(name) ? layers->getLayer(name) : nullptr;
        if (!layer || !layer->visible()) continue;
        // Later children are drawn over earlier ones, so the last visible screen is the front one.
        for (int i = layer->numChildren() - 1; i >= 0; --i) {
            auto screen = std::dynamic_pointer_cast<BaseLayoutView>(layer->getChildAt(i));
            if (screen && screen->visible()) return screen;
        }
    }
    return nullptr;
}

ControlPresser::Found ControlPresser::find(std::string_view control) const {
    Found found;
    auto screen = topmostScreen();
    if (!screen) return found;
    found.screen = screen->layoutName();
    found.control = lookUp(*screen, control);
    return found;
}

void ControlPresser::touch(const DisplayObject& control) {
    // The size includes the scale but localToGlobal takes unscaled points: 200 wide at scale 2
    // gives a local x of 50.
    const Point centre = control.localToGlobal(
        {control.width() / 2 / control.scaleX(), control.height() / 2 / control.scaleY()});
    x_ = centre.x;
    y_ = centre.y;
    game_.application().stage().touchProcessor().enqueue(0, TouchPhase::Began, x_, y_);
}

void ControlPresser::release() {
    game_.application().stage().touchProcessor().enqueue(0, TouchPhase::Ended, x_, y_);
}

}  // namespace lumi
