#pragma once

#include <string>

#include "platform/reflect/ReflectClass.h"

namespace lumi {

// The slot screen's class for the screens' registry under the given dotted name. Only the
// operations a theme's animation data may call on the screen are in it, each with its arity:
// nothing else of the screen is callable by name.
ReflectClass slotsTemplateViewClass(const std::string& name);

}  // namespace lumi
