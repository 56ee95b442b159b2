#pragma once

#include <memory>

namespace lumi {

class BitmapFontRegistry;
class DeviceFonts;
class ReflectRegistry;

// The classes screens create by name from their layouts and "Data" resources: geometry,
// textures, the display list, text fields, the UI kit, the layout builder's own and the
// data-model marker. Libraries above this one add their elements to the same registry.
void registerScreenClasses(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                           std::shared_ptr<DeviceFonts> deviceFonts = nullptr);

}  // namespace lumi
