#pragma once

#include <memory>

namespace lumi {

class BitmapFontRegistry;
class DeviceFonts;
class ReflectRegistry;

// The classes the game's layouts and screen data may name, made once at start-up: the display
// list's, the textures', the text fields' (over the game's bitmap fonts, and the device's
// fonts for other names, when there are any), the UI kit's with
// its lists, the screen framework's own and the data models' marker. Libraries further up add
// their layout elements to the same registry.
std::shared_ptr<ReflectRegistry> makeScreenClassRegistry(std::shared_ptr<BitmapFontRegistry> fonts,
                                                         std::shared_ptr<DeviceFonts> deviceFonts = nullptr);

}  // namespace lumi
