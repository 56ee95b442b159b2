/*
 * Lists the display object properties that can be tweened by name, each with a function to read
 * it, a function to write it and, where needed, a kind and a test of whether the object has it.
 * The table works on DisplayObject, so the colour and 3D rows cast to IColorable or Sprite3D at
 * run time; an object without that type reads as 0 and ignores writes.
 */
#include "platform/tween/DisplayTweenProperties.h"

#include <algorithm>

#include "platform/display/IColorable.h"
#include "platform/display/Sprite3D.h"

namespace lumi {

namespace {

// A cast of a pointer gives null for another type, where a cast of a reference would throw.
const Sprite3D* as3D(const DisplayObject& d) { return dynamic_cast<const Sprite3D*>(&d); }
Sprite3D* as3D(DisplayObject& d) { return dynamic_cast<Sprite3D*>(&d); }
bool is3D(const DisplayObject& d) { return as3D(d) != nullptr; }
bool hasColor(const DisplayObject& d) { return dynamic_cast<const IColorable*>(&d) != nullptr; }

}  // namespace

const TweenPropertyTable<DisplayObject>& tweenPropertyTable(const DisplayObject*) {
    using D = DisplayObject;
    constexpr auto number = TweenPropertyKind::Number;
    // Built once, on the first call, and shared afterwards. The scale row reads scaleX alone, so
    // unequal axes start from the horizontal value.
    static const TweenPropertyTable<DisplayObject> table{
        {"x", [](const D& d) { return d.x(); }, [](D& d, double v) { d.setX(v); }},
        {"y", [](const D& d) { return d.y(); }, [](D& d, double v) { d.setY(v); }},
        {"pivotX", [](const D& d) { return d.pivotX(); }, [](D& d, double v) { d.setPivotX(v); }},
        {"pivotY", [](const D& d) { return d.pivotY(); }, [](D& d, double v) { d.setPivotY(v); }},
        {"scaleX", [](const D& d) { return d.scaleX(); }, [](D& d, double v) { d.setScaleX(v); }},
        {"scaleY", [](const D& d) { return d.scaleY(); }, [](D& d, double v) { d.setScaleY(v); }},
        {"scale", [](const D& d) { return d.scaleX(); }, [](D& d, double v) { d.setScale(v); }},
        {"rotation", [](const D& d) { return d.rotation(); }, [](D& d, double v) { d.setRotation(v); }},
        {"skewX", [](const D& d) { return d.skewX(); }, [](D& d, double v) { d.setSkewX(v); }},
        {"skewY", [](const D& d) { return d.skewY(); }, [](D& d, double v) { d.setSkewY(v); }},
        {"alpha", [](const D& d) { return d.alpha(); }, [](D& d, double v) { d.setAlpha(v); }},
        {"width", [](const D& d) { return d.width(); }, [](D& d, double v) { d.setWidth(v); }},
        {"height", [](const D& d) { return d.height(); }, [](D& d, double v) { d.setHeight(v); }},
        {"autoAlpha", [](const D& d) { return d.visible() ? d.alpha() : 0.0; },
         [](D& d, double v) {
             d.setAlpha(v);
             // The getter reads a hidden object as 0, so a fade-in starts from 0 whatever alpha it
             // holds; at 0 the object is hidden again.
             d.setVisible(v > 0);
         }},
        {"color",
         [](const D& d) {
             auto* c = dynamic_cast<const IColorable*>(&d);
             return c ? double(c->color()) : 0.0;
         },
         [](D& d, double v) {
             // Clamped to 0..0xFFFFFF before the cast, as converting a negative double to an
             // unsigned type is undefined; easing may overshoot the ends.
             if (auto* c = dynamic_cast<IColorable*>(&d)) c->setColor(static_cast<uint32_t>(std::clamp(v, 0.0, 16777215.0)));
         },
         TweenPropertyKind::Color, hasColor},
        {"rotationX", [](const D& d) { return is3D(d) ? as3D(d)->rotationX() : 0.0; },
         [](D& d, double v) {
             if (auto* s = as3D(d)) s->setRotationX(v);
         },
         number, is3D},
        {"rotationY", [](const D& d) { return is3D(d) ? as3D(d)->rotationY() : 0.0; },
         [](D& d, double v) {
             if (auto* s = as3D(d)) s->setRotationY(v);
         },
         number, is3D},
        {"rotationZ", [](const D& d) { return is3D(d) ? as3D(d)->rotationZ() : 0.0; },
         [](D& d, double v) {
             if (auto* s = as3D(d)) s->setRotationZ(v);
         },
         number, is3D},
        {"z", [](const D& d) { return is3D(d) ? as3D(d)->z() : 0.0; },
         [](D& d, double v) {
             if (auto* s = as3D(d)) s->setZ(v);
         }, number, is3D},
    };
    return table;
}

}  // namespace lumi
