#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/IColorable.h"

namespace lumi::tableParts {

// A named child of a table element, of the type it must have; none when absent or of
// another type.
template <typename T>
std::shared_ptr<T> child(const DisplayObjectContainer* holder, std::string_view name) {
    return holder ? std::dynamic_pointer_cast<T>(holder->getChildByName(name)) : nullptr;
}

// Tints a picture or colours a text; anything that carries no colour is left alone.
inline void tint(const std::shared_ptr<DisplayObject>& part, uint32_t rgb) {
    if (auto colorable = std::dynamic_pointer_cast<IColorable>(part)) colorable->setColor(rgb);
}

}  // namespace lumi::tableParts
