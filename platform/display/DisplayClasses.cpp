/*
 * Describes the display classes to the reflection registry under "scene.display" names, with their
 * bases, constructors, properties and operations. Each class is built up in one chained expression
 * and handed to the registry, and inherited members are described once, on the base. The two enums
 * used as property or constructor values get tables that pair their names with numbers. The
 * classes in the kLayoutElements group are the ones given a constructor here; the others serve as
 * bases or as an interface.
 */
#include "platform/display/DisplayClasses.h"

#include <memory>
#include <optional>

#include "platform/display/DisplayFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/GradientQuad.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Sprite3D.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/Texture.h"

namespace lumi {

namespace {

// Values come from the enumerators themselves, so reordering BlendMode keeps the pairs right. A
// new mode has no name here until it gets a row.
constexpr ReflectChoice kBlendModes[] = {{"auto", static_cast<long long>(BlendMode::Auto)},
                                         {"normal", static_cast<long long>(BlendMode::Normal)},
                                         {"none", static_cast<long long>(BlendMode::None)},
                                         {"add", static_cast<long long>(BlendMode::Add)},
                                         {"multiply", static_cast<long long>(BlendMode::Multiply)}};

constexpr ReflectChoice kGradientDirections[] = {
    {"topToBottom", static_cast<long long>(GradientQuad::Direction::TopToBottom)},
    {"leftToRight", static_cast<long long>(GradientQuad::Direction::LeftToRight)}};

}  // namespace

// The pointer is not read: its type alone picks the overload, and so the table. The tables have
// static storage, so the returned spans stay valid.
std::span<const ReflectChoice> reflectChoices(const BlendMode*) { return kBlendModes; }
std::span<const ReflectChoice> reflectChoices(const GradientQuad::Direction*) { return kGradientDirections; }

// The calls run from base to derived, so a class's base is already in the registry when the class
// itself is added. Keep that order when adding one.
void registerDisplayClasses(ReflectRegistry& registry) {
    using Object = DisplayObject;
    // "scale" is written through setScale but read from scaleX, so an object with scaleX 2 and
    // scaleY 3 reads as 2. "bounds" needs a lambda because the method takes a target space; here
    // that is the parent, so the rectangle is in the parent's coordinates.
    registry.add(ReflectClassBuilder<Object>("scene.display.DisplayObject")
                     .property("name", &Object::name, &Object::setName)
                     .property("x", &Object::x, &Object::setX)
                     .property("y", &Object::y, &Object::setY)
                     .property("width", &Object::width, &Object::setWidth)
                     .property("height", &Object::height, &Object::setHeight)
                     .property("scaleX", &Object::scaleX, &Object::setScaleX)
                     .property("scaleY", &Object::scaleY, &Object::setScaleY)
                     .property("scale", &Object::scaleX, &Object::setScale)
                     .property("rotation", &Object::rotation, &Object::setRotation)
                     .property("skewX", &Object::skewX, &Object::setSkewX)
                     .property("skewY", &Object::skewY, &Object::setSkewY)
                     .property("pivotX", &Object::pivotX, &Object::setPivotX)
                     .property("pivotY", &Object::pivotY, &Object::setPivotY)
                     .property("alpha", &Object::alpha, &Object::setAlpha)
                     .property("visible", &Object::visible, &Object::setVisible)
                     .property("touchable", &Object::touchable, &Object::setTouchable)
                     .property("blendMode", &Object::blendMode, &Object::setBlendMode)
                     .property("mask", &Object::mask, &Object::setMask)
                     .property("filter", &Object::filter, &Object::setFilter)
                     .property("cacheAsBitmap", &Object::cacheAsBitmap, &Object::setCacheAsBitmap)
                     .readOnly("bounds", [](const Object& o) { return o.bounds(o.parentPointer()); }));

    // An interface entry has just its name here: no base, constructor or properties.
    registry.add(ReflectClassBuilder<DisplayFilter>("scene.display.DisplayFilter").interface());

    // Left without a group or constructor; Sprite and Sprite3D extend it and add both.
    registry.add(ReflectClassBuilder<DisplayObjectContainer>("scene.display.DisplayObjectContainer")
                     .extends<Object>()
                     .readOnly("numChildren", &DisplayObjectContainer::numChildren));

    registry.add(ReflectClassBuilder<Sprite>("scene.display.Sprite")
                     .group(kLayoutElements)
                     .extends<DisplayObjectContainer>()
                     .constructor<>());

    // Extends the container directly, not Sprite, so anything added to Sprite's entry does not
    // reach this one. The inherited "rotation" stays beside the three rotations about single axes.
    registry.add(ReflectClassBuilder<Sprite3D>("scene.display.Sprite3D")
                     .group(kLayoutElements)
                     .extends<DisplayObjectContainer>()
                     .constructor<>()
                     .property("rotationX", &Sprite3D::rotationX, &Sprite3D::setRotationX)
                     .property("rotationY", &Sprite3D::rotationY, &Sprite3D::setRotationY)
                     .property("rotationZ", &Sprite3D::rotationZ, &Sprite3D::setRotationZ)
                     .property("z", &Sprite3D::z, &Sprite3D::setZ)
                     .readOnly("isFrontFacing", &Sprite3D::isFrontFacing));

    // The constructors differ in their number of arguments: width and height, with or without a
    // colour. The property names RgbColor explicitly, so it has the same type as that third
    // argument.
    registry.add(ReflectClassBuilder<Quad>("scene.display.Quad")
                     .group(kLayoutElements)
                     .extends<Object>()
                     .constructor<double, double>()
                     .constructor<double, double, RgbColor>()
                     .property<RgbColor>("color", &Quad::color, &Quad::setColor));

    using Direction = GradientQuad::Direction;
    // A lambda stands in for the constructor so that the last three arguments can be optional; the
    // size and both colours must be given. "color" comes from Quad's entry.
    registry.add(ReflectClassBuilder<GradientQuad>("scene.display.GradientQuad")
                     .group(kLayoutElements)
                     .extends<Quad>()
                     .constructor([](double width, double height, RgbColor from, RgbColor to,
                                     std::optional<Direction> direction, std::optional<double> fromAlpha,
                                     std::optional<double> toAlpha) {
                         // With four arguments the gradient runs top to bottom at alpha 1 on both
                         // ends. Adding leftToRight and 0.5 makes the first alpha 0.5 and leaves
                         // the second at 1.
                         return std::make_shared<GradientQuad>(width, height, from, to,
                                                               direction.value_or(Direction::TopToBottom),
                                                               fromAlpha.value_or(1), toAlpha.value_or(1));
                     }));

    // Takes Quad's members through extends, while notKindOf keeps it from counting as a Quad. The
    // notNull call names no property: it goes with the "texture" entry just before it, so keep the
    // two together. "readjustSize" is an operation, called rather than read or set.
    registry.add(ReflectClassBuilder<Image>("scene.display.Image")
                     .group(kLayoutElements)
                     .extends<Quad>()
                     .notKindOf<Quad>()
                     .constructor<std::shared_ptr<Texture>>()
                     .property("texture", &Image::texture, &Image::setTexture)
                     .notNull()
                     .property("smoothing", &Image::smoothing, &Image::setSmoothing)
                     .property("scale9Grid", &Image::scale9Grid, &Image::setScale9Grid)
                     .property("tileGrid", &Image::tileGrid, &Image::setTileGrid)
                     .operation("readjustSize", &Image::readjustSize));

    // Extends DisplayObject rather than Quad, so it has no "color" here. Unlike Image's, its
    // texture can only be read; smoothing is the one property of its own that can be set.
    registry.add(ReflectClassBuilder<MeshBatch>("scene.display.MeshBatch")
                     .group(kLayoutElements)
                     .extends<Object>()
                     .constructor<>()
                     .property("smoothing", &MeshBatch::smoothing, &MeshBatch::setSmoothing)
                     .readOnly("texture", &MeshBatch::texture)
                     .readOnly("numQuads", &MeshBatch::numQuads));
}

}  // namespace lumi
