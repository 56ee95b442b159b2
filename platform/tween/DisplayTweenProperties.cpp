#include "platform/tween/DisplayTweenProperties.h"

namespace lumi {

const TweenPropertyTable<DisplayObject>& tweenPropertyTable(const DisplayObject*) {
    using D = DisplayObject;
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
             d.setVisible(v > 0);
         }},
    };
    return table;
}

}  // namespace lumi
