#pragma once

#include <memory>

#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/time/IClock.h"
#include "platform/ui/Label.h"
#include "screen/context/ScreenClasses.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"

namespace lumi::testing {

// What every screen of a run shares, while the object lives: the classes start-up gives
// screens to create by name (the labels' properties go through the same registry) and the
// clock of their load times. Reset afterwards with the screens' shared state, so that the next
// test in the process starts from nothing.
class ScreenServicesScope {
public:
    ScreenServicesScope(std::shared_ptr<const BitmapFontRegistry> fonts, const IClock& clock) {
        BaseLayoutView::resetSharedState();
        registerScreenClasses(*registry, std::move(fonts));
        ui::Label::propertyRegistry() = registry;
        ScreenServices::setRegistry(registry);
        ScreenServices::setClock(&clock);
    }
    ~ScreenServicesScope() {
        ScreenServices::reset();
        ui::Label::propertyRegistry() = nullptr;
        BaseLayoutView::resetSharedState();
    }
    ScreenServicesScope(const ScreenServicesScope&) = delete;
    ScreenServicesScope& operator=(const ScreenServicesScope&) = delete;

    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
};

}  // namespace lumi::testing
