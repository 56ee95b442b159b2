/*
 * Describes two plain coordinate types to the registry so that data can create them by name. Both
 * use factories with optional parameters, because a form listing plain numbers would demand every
 * argument.
 */
#include "platform/reflect/GeometryClasses.h"

#include <memory>
#include <optional>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

namespace lumi {

void registerGeometryClasses(ReflectRegistry& registry) {
    using Number = std::optional<double>;
    registry.add(ReflectClassBuilder<Point>("scene.geom.Point")
                     .group(kLayoutElements)
                     .constructor([](Number x, Number y) { return std::make_shared<Point>(Point{x.value_or(0), y.value_or(0)}); })
                     .field("x", &Point::x)
                     .field("y", &Point::y));
    registry.add(ReflectClassBuilder<Rectangle>("scene.geom.Rectangle")
                     .group(kLayoutElements)
                     .constructor([](Number x, Number y, Number width, Number height) {
                         // The braces fill the members in declaration order, so the arguments must
                         // keep it. Arguments left out arrive as empty optionals: (5, 7) gives x
                         // 5, y 7, width 0 and height 0.
                         return std::make_shared<Rectangle>(
                             Rectangle{x.value_or(0), y.value_or(0), width.value_or(0), height.value_or(0)});
                     })
                     .field("x", &Rectangle::x)
                     .field("y", &Rectangle::y)
                     .field("width", &Rectangle::width)
                     .field("height", &Rectangle::height));
}

}  // namespace lumi
