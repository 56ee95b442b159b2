/*
 * Checks that a registry can supply the element classes that layouts create by name. A fixed list
 * is compared with the registry's kLayoutElements group, and each gap can be reported as a client
 * error. Nothing is registered here, so an absent class is still absent after the check.
 */
#include "screen/view/BaseLayoutViewLinkers.h"

#include "core/error/ErrorReporting.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Object.h"

namespace lumi {

const std::vector<std::string_view>& BaseLayoutViewLinkers::classNames() {
    // Built once, on the first call, and shared from then on. The views point at string literals,
    // so they stay valid for the whole run.
    static const std::vector<std::string_view> names = {
        "layout.extensions.Label",
        "layout.extensions.Button",
        "layout.extensions.ToggleButton",
        "layout.extensions.BitmapFontTextRendererFactory",
        "layout.extensions.TextBlockTextRendererFactory",
        "layout.extensions.TextFieldTextRendererFactory",
        "layout.extensions.ImageSkin",
        "layout.extensions.ParticleEmitterSprite",
        "layout.extensions.SkeletonAnimationElement",
        "layout.extensions.Odometer",
        "layout.extensions.LabelOdometer",
        "layout.extensions.NumberFormatter",
        "layout.extensions.CurrencyFormatter",
        "layout.extensions.DefaultNumberFormatter",
        "layout.extensions.DefaultCurrencyFormatter",
        "layout.extensions.OrdinalFormatter",
        "layout.extensions.SimpleButton",
        "layout.extensions.SimpleToggleButton",
    };
    return names;
}

std::vector<std::string> BaseLayoutViewLinkers::missing(const ReflectRegistry& registry) {
    std::vector<std::string> out;
    for (std::string_view name : classNames()) {
        // The full name must match, package included, and only this group is asked: a class
        // registered elsewhere still counts as missing.
        if (!registry.hasClass(kLayoutElements, name)) out.emplace_back(name);
    }
    return out;
}

bool BaseLayoutViewLinkers::reportMissing(const ReflectRegistry& registry) {
    const std::vector<std::string> absent = missing(registry);
    for (const std::string& name : absent) {
        auto details = Object::make();
        details->set("className", name);
        // The loop does not stop at the first gap: two absent classes give two reports and one
        // false result.
        ErrorReporting::current().reportClientError("Layout element class missing",
                                                    "Layouts cannot create " + name + ": it is not registered.",
                                                    std::nullopt, std::nullopt, Value(details));
    }
    return absent.empty();
}

}  // namespace lumi
