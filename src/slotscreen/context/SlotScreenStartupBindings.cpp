#include "slotscreen/context/SlotScreenStartupBindings.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/context/SceneGameContext.h"
#include "core/record/Coercion.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/view/ScreenServices.h"
#include "platform/inject/MediatorMap.h"
#include "slotscreen/mediator/slots/SlotsTemplatePayoutFrameMediator.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

constexpr const char* kTemplateClass = "view.slots.SlotsTemplateView";
// The demo machine names its screen after its theme.
constexpr const char* kDemoClass = "view.slots.LuckyStarView";

std::optional<int32_t> wholeNumber(const Value& value) {
    if (const auto number = value.asNumber(); number && std::isfinite(*number) && std::trunc(*number) == *number &&
                                              std::abs(*number) <= 2147483647.0) {
        return static_cast<int32_t>(*number);
    }
    if (const auto text = value.asString()) {
        std::string_view t = *text;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        int32_t parsed = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), parsed);
        if (!t.empty() && error == std::errc() && end == t.data() + t.size()) return parsed;
    }
    return std::nullopt;
}

std::shared_ptr<DisplayObject> makeSlotScreen(const Value& arguments) {
    const auto args = arguments.asObject();
    const Value specId = args ? args->get("specId") : Value();
    const Value theme = args ? args->get("theme") : Value();
    return std::make_shared<SlotsTemplateView>(Coercion::toInt32(specId), theme.isNullish() ? "" : Coercion::toText(theme),
                                               slotScreenInitialStop(args ? args->get("initialStop") : Value()));
}

}  // namespace

std::vector<int32_t> slotScreenInitialStop(const Value& stops) {
    std::vector<Value> entries;
    if (const auto list = stops.asArray()) {
        entries.assign(list->dense.begin(), list->dense.end());
    } else if (const auto text = stops.asString(); text && !text->empty()) {
        std::string_view rest = *text;
        for (;;) {
            const auto comma = rest.find(',');
            entries.emplace_back(std::string(rest.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    std::vector<int32_t> result;
    for (const Value& entry : entries) {
        const auto stop = wholeNumber(entry);
        if (!stop) return {};
        result.push_back(*stop);
    }
    return result;
}

void registerSlotScreens(DisplayFactories& views, ReflectRegistry* registry) {
    // The screen's diagnostics and its sound manager go by its dotted name.
    if (registry && !registry->findClass(kTemplateClass)) registry->add(ReflectClassBuilder<SlotsTemplateView>(kTemplateClass));
    for (const char* name : {kTemplateClass, kDemoClass}) {
        views.add(name, [](Injector&, const Value& arguments) { return makeSlotScreen(arguments); });
    }
}

void addSlotScreenStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerSlotScreens(*c.injector()->get<DisplayFactories>(), ScreenServices::registry().get());
        c.mediatorMap().map<SlotsTemplatePayoutFrameView, SlotsTemplatePayoutFrameMediator>();
    });
}

}  // namespace lumi
