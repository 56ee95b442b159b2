#pragma once

#include <memory>

#include "core/view/ViewLayerManager.h"
#include "platform/display/Stage.h"
#include "platform/inject/ContextViewListener.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi::testing {

// The root view on the stage, whose screens are injected and mediated as the composition root
// does it, with the six display layers under it. Which view types are injected and which
// mediators pair with which screens is the test's to map.
struct ScreenRoot {
    explicit ScreenRoot(Stage& stage) {
        stage.addChild(root);
        layers->setRootView(root);
        for (const char* layer : {"hidden", "game", "hud", "popup", "overlay", "floater"}) layers->addLayer(layer);
    }
    ScreenRoot(const ScreenRoot&) = delete;
    ScreenRoot& operator=(const ScreenRoot&) = delete;

    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<ViewMap> views = std::make_shared<ViewMap>(injector, root);
    std::shared_ptr<MediatorMap> mediators = std::make_shared<MediatorMap>(injector, root);
    ContextViewListener listener{root, views.get(), mediators.get()};
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
};

}  // namespace lumi::testing
