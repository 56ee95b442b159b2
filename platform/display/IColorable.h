#pragma once

#include <cstdint>

namespace lumi {

// A display object that carries one colour (0xRRGGBB): a tint, a fill, a text's colour. It is
// what tweens and animation data move as "color".
class IColorable {
public:
    virtual ~IColorable() = default;
    virtual uint32_t color() const = 0;
    virtual void setColor(uint32_t rgb) = 0;
};

}  // namespace lumi
