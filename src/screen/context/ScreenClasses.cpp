/*
 * Adds the same groups of classes as makeScreenClassRegistry, in the same order, but to a registry
 * the caller already has. A class group added to one of the two functions must be added to the
 * other if they are to stay alike.
 */
#include "screen/context/ScreenClasses.h"

#include "platform/display/DisplayClasses.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiListClasses.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/util/DataModelClasses.h"

namespace lumi {

void registerScreenClasses(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                           std::shared_ptr<DeviceFonts> deviceFonts) {
    registerGeometryClasses(registry);
    registerTextureClasses(registry);
    registerDisplayClasses(registry);
    // A null fonts pointer is replaced by a newly made registry, while deviceFonts may reach the
    // text classes as null.
    registerTextClasses(registry, fonts ? std::move(fonts) : std::make_shared<BitmapFontRegistry>(), std::move(deviceFonts));
    ui::registerUiClasses(registry);
    ui::registerUiListClasses(registry);
    registerLayoutClasses(registry);
    registerDataModelClasses(registry);
}

}  // namespace lumi
