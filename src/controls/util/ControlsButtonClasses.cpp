/*
 * Describes the button classes and the image skin to the reflection registry, so that they can be
 * created by name and their properties read and set. Two templates add the members that pairs of
 * classes share: one for the click feedback of the push button and the toggle, one for the skin
 * properties of the two simple buttons. Each takes a builder and returns the same one, so a class
 * is put together step by step and then added to the registry. The image skin's per-state
 * properties come from a table of states.
 */
#include "controls/util/ControlsButtonClasses.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "controls/layout/extensions/Button.h"
#include "controls/layout/extensions/ImageSkin.h"
#include "controls/layout/extensions/SimpleButton.h"
#include "controls/layout/extensions/SimpleToggleButton.h"
#include "controls/layout/extensions/ToggleButton.h"
#include "core/controller/IStatsController.h"
#include "platform/display/DisplayClasses.h"
#include "platform/display/DisplayFilter.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/ToggleButton.h"
#include "resources/sounds/MiniSoundManager.h"

namespace lumi {
namespace {

using Tex = std::shared_ptr<Texture>;

// A text, or none for anything else (null among them).
std::optional<std::string> optionalText(const Value& v) {
    // An empty text stays an empty text here and is not turned into none; a number gives none, as
    // it is not converted.
    if (const auto text = v.asString()) return std::string(*text);
    return std::nullopt;
}

// What the push button and the toggle add to the kit's: the click feedback and the label
// factory object.
template <class B>
ReflectClassBuilder<B>& feedback(ReflectClassBuilder<B>& b) {
    // This adds the constructor too, so the callers add only the group and the kit's base class. B
    // needs the same member names in both classes, as nothing here is specific to one of them. The
    // label factory's getter casts const away because the property has one type for reading and
    // writing.
    b.template extends<IPlaysSounds>()
        .template extends<IRecordsStats>()
        .template constructor<>()
        .template property<Value>(
            "clickSound", [](const B& button) { return button.clickSound() ? Value(*button.clickSound()) : Value::null(); },
            [](B& button, const Value& v) { button.setClickSound(optionalText(v)); })
        .property("counter", &B::counter, &B::setCounter)
        .property("sampleRate", &B::sampleRate, &B::setSampleRate)
        .template property<std::shared_ptr<TextRendererFactory>>(
            "labelFactoryObject",
            [](const B& button) { return std::const_pointer_cast<TextRendererFactory>(button.labelFactoryObject()); },
            [](B& button, std::shared_ptr<TextRendererFactory> f) { button.setLabelFactoryObject(std::move(f)); })
        .operation("click", [](B& button) { button.click(); });
    return b;
}

// The skin's properties as the simple buttons pass them on.
template <class B>
ReflectClassBuilder<B>& skinned(ReflectClassBuilder<B>& b) {
    // Unlike feedback, this adds neither a base class nor a constructor; the caller has to do
    // both.
    b.property("hFlip", &B::hFlip, &B::setHFlip)
        .property("blendMode", &B::blendMode, &B::setBlendMode)
        .property("filter", &B::filter, &B::setFilter)
        .property("mask", &B::mask, &B::setMask)
        .property("scale9Grid", &B::scale9Grid, &B::setScale9Grid)
        .property("tileGrid", &B::tileGrid, &B::setTileGrid)
        .property("style", &B::style, &B::setStyle)
        .property("defaultTexture", &B::defaultTexture, &B::setDefaultTexture)
        .property("downTexture", &B::downTexture, &B::setDownTexture)
        .property("hoverTexture", &B::hoverTexture, &B::setHoverTexture)
        .property("disabledTexture", &B::disabledTexture, &B::setDisabledTexture);
    return b;
}

// Button and ToggleButton are added before the simple buttons that extend them.
void registerButtons(ReflectRegistry& registry) {
    // The builders are named variables because feedback and skinned take a non-const reference,
    // which a temporary cannot bind to.
    ReflectClassBuilder<Button> button("layout.extensions.Button");
    button.group(kLayoutElements).extends<ui::Button>();
    registry.add(feedback(button));

    ReflectClassBuilder<ToggleButton> toggle("layout.extensions.ToggleButton");
    toggle.group(kLayoutElements).extends<ui::ToggleButton>();
    registry.add(feedback(toggle));

    ReflectClassBuilder<SimpleButton> simple("layout.extensions.SimpleButton");
    // The click feedback is not added again here: it is described on Button, which this class
    // extends. The constructor is stated, since feedback, which adds it for Button, is not called.
    simple.group(kLayoutElements).extends<Button>().constructor<>();
    registry.add(skinned(simple));

    using ST = SimpleToggleButton;
    ReflectClassBuilder<ST> simpleToggle("layout.extensions.SimpleToggleButton");
    simpleToggle.group(kLayoutElements).extends<ToggleButton>().constructor<>();
    // skinned returns simpleToggle itself, so the four selected textures land on the same builder
    // that is added below.
    skinned(simpleToggle)
        .property("selectedTexture", &ST::selectedTexture, &ST::setSelectedTexture)
        .property("downAndSelectedTexture", &ST::downAndSelectedTexture, &ST::setDownAndSelectedTexture)
        .property("hoverAndSelectedTexture", &ST::hoverAndSelectedTexture, &ST::setHoverAndSelectedTexture)
        .property("disabledAndSelectedTexture", &ST::disabledAndSelectedTexture, &ST::setDisabledAndSelectedTexture);
    registry.add(simpleToggle);
}

// The kit's eight states, in the order of the skin's per-state properties.
constexpr std::array<std::pair<const char*, std::string_view>, 8> kStates = {{
    {"up", ui::Button::STATE_UP},
    {"down", ui::Button::STATE_DOWN},
    {"hover", ui::Button::STATE_HOVER},
    {"disabled", ui::Button::STATE_DISABLED},
    {"upAndSelected", ui::ToggleButton::STATE_UP_AND_SELECTED},
    {"downAndSelected", ui::ToggleButton::STATE_DOWN_AND_SELECTED},
    {"hoverAndSelected", ui::ToggleButton::STATE_HOVER_AND_SELECTED},
    {"disabledAndSelected", ui::ToggleButton::STATE_DISABLED_AND_SELECTED},
}};

void registerImageSkin(ReflectRegistry& registry) {
    using S = ImageSkin;
    ReflectClassBuilder<S> skin("layout.extensions.ImageSkin");
    skin.group(kLayoutElements)
        .extends<ui::ImageSkin>()
        .constructor([](std::optional<Tex> texture) { return std::make_shared<S>(texture.value_or(nullptr)); })
        .property("hFlip", &S::hFlip, &S::setHFlip)
        .property("vFlip", &S::vFlip, &S::setVFlip)
        .operation("setColorForState", [](S& s, std::string state, RgbColor c) { s.setColorForState(state, c); })
        .operation("getColorForState", [](const S& s, std::string state) { return static_cast<double>(s.getColorForState(state)); })
        .operation("readjustSize", [](S& s, std::optional<double> w, std::optional<double> h) {
            s.readjustSize(w.value_or(-1), h.value_or(-1));
        });
    // Two properties for each of the eight states, sixteen in total. The entry "down" gives
    // "downStateTexture" and "downStateColor", both bound to the kit's STATE_DOWN. A new state
    // needs only a new row in the table.
    for (const auto& entry : kStates) {
        const auto& prefix = entry.first;
        const auto state = entry.second;
        // The lambdas hold the state by value because they are called long after this loop has
        // ended; a reference to the loop's variable would dangle. The prefix is needed only now,
        // to build the name.
        skin.property(
            std::string(prefix) + "StateTexture", [state](const S& s) { return s.getTextureForState(state); },
            [state](S& s, Tex t) { s.setTextureForState(state, std::move(t)); });
        skin.property<RgbColor>(
            std::string(prefix) + "StateColor", [state](const S& s) { return s.getColorForState(state); },
            [state](S& s, RgbColor c) { s.setColorForState(state, c); });
    }
    // Added after the loop, when the builder has its state properties.
    registry.add(skin);
}

}  // namespace

void registerControlsButtonElements(ReflectRegistry& registry) {
    registerButtons(registry);
    registerImageSkin(registry);
}

}  // namespace lumi
