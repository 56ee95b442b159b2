/*
 * Registers two families of counting elements. The odometers share an interface entry that holds
 * their common properties and are a text field and a label underneath; the counting labels extend
 * the layout label, the second building on the first. Fonts given to the public function travel
 * into the constructor closure of the text-field odometer and are used each time a layout creates
 * one. Base entries of this file are registered ahead of the entries that extend them.
 */
#include "controls/util/ControlsOdometerClasses.h"

#include <optional>
#include <string>

#include "controls/layout/extensions/LabelOdometer.h"
#include "controls/layout/extensions/Odometer.h"
#include "controls/ui/controls/BangupOdometerLabel.h"
#include "controls/ui/controls/OdometerLabel.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFontRegistry.h"

namespace lumi {
namespace {

// Describes the members both odometers share, so neither repeats them. It has no constructor and
// no layout group, as it is a kind to extend and not something a layout creates.
void registerOdometerKind(ReflectRegistry& registry) {
    using O = IOdometer;
    // The bangups list is passed on as the raw value, and the odometer itself interprets its
    // items. The formatter is shared, so one formatter object can serve several odometers.
    registry.add(ReflectClassBuilder<O>("layout.extensions.IOdometer")
                     .interface()
                     .writeOnly<ListValue>("bangups", [](O& o, const ListValue& list) { o.setBangups(list.value); })
                     .property<std::shared_ptr<INumericalFormatter>>(
                         "formatter", [](const O& o) { return o.formatter(); },
                         [](O& o, std::shared_ptr<INumericalFormatter> f) { o.setFormatter(std::move(f)); })
                     .property("duration", &O::duration, &O::setDuration)
                     .property("value", &O::value, &O::setValue)
                     .property("target", &O::target, &O::setTarget)
                     .property("introSound", &O::introSound, &O::setIntroSound)
                     .property("isPaused", &O::isPaused, &O::setPaused)
                     .readOnly("isPlaying", &O::isPlaying)
                     .operation("quickBang", [](O& o) { o.quickBang(); })
                     .operation("force", [](O& o, double amount) { o.force(amount); }));
}

// The closure below holds shared pointers to both font sources, so they stay alive as long as the
// registered constructor does, whatever the caller does with its own references.
void registerOdometers(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                       std::shared_ptr<DeviceFonts> deviceFonts) {
    using Text = std::optional<std::string>;
    // Without fonts one empty registry stands in, shared by all odometers this entry creates, so
    // the constructor never receives null. Missing device fonts are handled differently: they stay
    // null and are skipped at creation.
    if (!fonts) fonts = std::make_shared<BitmapFontRegistry>();
    registry.add(ReflectClassBuilder<Odometer>("layout.extensions.Odometer")
                     .group(kLayoutElements)
                     .extends<TextField>()
                     .extends<IOdometer>()
                     .constructor([fonts, deviceFonts](double width, double height, Text text, Text fontName,
                                                       std::optional<double> fontSize, std::optional<RgbColor> color) {
                         // Width and height are required. A missing text becomes an empty one,
                         // while a missing font name, size or colour is passed on as missing for
                         // the text format to deal with.
                         auto odometer = std::make_shared<Odometer>(fonts, width, height, text.value_or(""),
                                                                    TextFormat::of(fontName, fontSize, color));
                         // Set before the odometer is handed out, so properties applied by the
                         // layout afterwards already work on a field that knows its device fonts.
                         if (deviceFonts) odometer->setDeviceFonts(deviceFonts);
                         return odometer;
                     }));
    // Takes no arguments, unlike the odometer above: the font sources are not passed to it, and
    // its text settings come from the label it extends.
    registry.add(ReflectClassBuilder<LabelOdometer>("layout.extensions.LabelOdometer")
                     .group(kLayoutElements)
                     .extends<Label>()
                     .extends<IOdometer>()
                     .constructor<>());
}

// The plain counting label is registered first because the bangup label extends it. Neither is
// registered as the odometer interface, so code that asks for that kind will not accept them.
void registerCountingLabels(ReflectRegistry& registry) {
    using L = OdometerLabel;
    // The paused and targetValue setters are lambdas that pass exactly one argument. The three
    // configure operations set values in pairs, where the properties set them one at a time.
    registry.add(ReflectClassBuilder<L>("ui.controls.OdometerLabel")
                     .group(kLayoutElements)
                     .extends<Label>()
                     .constructor<>()
                     .property("step", &L::step, &L::setStep)
                     .property("digitTransitionTime", &L::digitTransitionTime, &L::setDigitTransitionTime)
                     .property("timeToReachTarget", &L::timeToReachTarget, &L::setTimeToReachTarget)
                     .property("paused", &L::paused, [](L& l, bool paused) { l.setPaused(paused); })
                     .property("value", &L::value, &L::setValue)
                     .property(
                         "targetValue", [](const L& l) { return l.targetValue(); },
                         [](L& l, double amount) { l.setTargetValue(amount); })
                     .readOnly("deriveMode", &L::deriveMode)
                     .operation("forceValue", [](L& l, double amount) { l.forceValue(amount); })
                     .operation("configureTime", &L::configureTime)
                     .operation("configureStep", &L::configureStep)
                     .operation("configureTransition", &L::configureTransition));

    using B = BangupOdometerLabel;
    // Bangups are given here by calling an operation, whereas the odometers take them as a
    // write-only property. A layout that assigns "bangups" to this label finds no such property in
    // this entry.
    registry.add(ReflectClassBuilder<B>("ui.controls.BangupOdometerLabel")
                     .group(kLayoutElements)
                     .extends<OdometerLabel>()
                     .constructor<>()
                     .property("duration", &B::duration, &B::setDuration)
                     .readOnly("isBangingUp", &B::isBangingUp)
                     .readOnly("internalAmount", &B::internalAmount)
                     .operation("setBangups", [](B& b, ListValue list) { b.setBangups(list.value); })
                     .operation("quickBang", [](B& b) { b.quickBang(); })
                     .operation("removeFromStage", [](B& b) { b.removeFromStage(); }));
}

}  // namespace

void registerControlsOdometerElements(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                                      std::shared_ptr<DeviceFonts> deviceFonts) {
    // The interface comes first because both odometers name it as a base.
    registerOdometerKind(registry);
    registerOdometers(registry, std::move(fonts), std::move(deviceFonts));
    registerCountingLabels(registry);
}

}  // namespace lumi
