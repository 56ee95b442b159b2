/*
 * Builds a new class registry and fills it group by group, from geometry and textures through
 * display, text and UI classes to layouts and data models. Each call returns a separate registry
 * that the caller shares ownership of, so classes added to one do not appear in another.
 */
#include "screen/context/ScreenClassRegistry.h"

#include "platform/devicefont/DeviceFonts.h"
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

std::shared_ptr<ReflectRegistry> makeScreenClassRegistry(std::shared_ptr<BitmapFontRegistry> fonts,
                                                         std::shared_ptr<DeviceFonts> deviceFonts) {
    auto registry = std::make_shared<ReflectRegistry>();
    registerGeometryClasses(*registry);
    registerTextureClasses(*registry);
    registerDisplayClasses(*registry);
    // Without fonts, the text classes get a newly made registry instead of a null pointer. The
    // argument is moved from only in the branch where it is set; a null deviceFonts is passed on
    // as it is.
    registerTextClasses(*registry, fonts ? std::move(fonts) : std::make_shared<BitmapFontRegistry>(), std::move(deviceFonts));
    ui::registerUiClasses(*registry);
    ui::registerUiListClasses(*registry);
    registerLayoutClasses(*registry);
    registerDataModelClasses(*registry);
    return registry;
}

}  // namespace lumi
