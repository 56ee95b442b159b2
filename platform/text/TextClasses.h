#pragma once

#include <memory>
#include <span>

#include "platform/reflect/ReflectType.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace lumi {

class BitmapFontRegistry;
class DeviceFonts;
class ReflectRegistry;

// The text field for layout files, in the layout-element group:
//
//   "scene.text.TextField"  TextField (width, height[, text[, fontName[, fontSize[, color]]]])
//
// Properties (besides the display object's): text, fontName, fontSize, color, hAlign ("left",
// "center", "right"), vAlign ("top", "center", "bottom"), autoScale, autoSize ("none",
// "horizontal", "vertical", "bothDirections"), wordWrap, letterSpacing, leading, kerning,
// batchable. Fields made by name find their fonts in `fonts`, and draw names that are not
// bitmap fonts in `deviceFonts` when given.
void registerTextClasses(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                         std::shared_ptr<DeviceFonts> deviceFonts = nullptr);

std::span<const ReflectChoice> reflectChoices(const HAlign*);
std::span<const ReflectChoice> reflectChoices(const VAlign*);
std::span<const ReflectChoice> reflectChoices(const TextField::AutoSize*);

}  // namespace lumi
