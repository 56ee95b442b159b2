#include "slotscreen/context/SlotScreenStartupBindings.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/MediatorMap.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/view/ScreenServices.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/mediator/slots/SlotsTemplatePaytablePageMediator.h"
#include "slotscreen/mediator/slots/SlotsTemplatePaytableViewMediator.h"
#include "slotscreen/view/slots/SlotsTemplatePaytablePageView.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"
#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"
#include "slotscreen/mediator/slots/SlotsTemplatePayoutFrameMediator.h"
#include "slotscreen/view/slots/DeluxeSideBarStandIn.h"
#include "slotscreen/view/slots/SlotsSubViewStandIn.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/util/SlotScreenClasses.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "slotscreen/view/slots/SlotsTemplateViewClass.h"

namespace lumi {
namespace {

constexpr const char* kTemplateClass = "view.slots.SlotsTemplateView";
// The demo machine names its screen after its theme.
constexpr const char* kDemoClass = "view.slots.LuckyStarView";

// The control bar's sub-screens whose libraries come later: the class, the screen (and bundle)
// name, and its layout.
struct SubViewStandIn {
    const char* className;
    const char* screenName;
    const char* layout;
};

// Each row becomes one maker in registerSlotScreenStandIns, keyed by its class name. A row whose
// class already has a maker is passed over.
constexpr SubViewStandIn kSubViewStandIns[] = {
    {SlotsTemplateControlsView::RATE_APP_CLASS, "RateUs", "RateUs_layout"},
    {SlotsTemplateControlsView::LEVEL_UP_CLASS, "LevelUp", "LevelUp_layout"},
    {SlotsTemplateControlsView::SIDE_BAR_CLASS, "TournamentSideBar", "TournamentSideBar_layout"},
    {SlotsTemplateControlsView::DELUXE_SIDE_BAR_CLASS, "SideBar", "SideBar_layout"},
    {SlotsTemplateControlsView::PROGRESSIVE_CLASS, "Progressive", "Progressive_layout"},
    {SlotsTemplateControlsView::TOURNAMENT_AWARD_CLASS, "TournamentAward", "TournamentAward_layout"},
    {SlotsTemplateControlsView::TOURNAMENT_REFUND_CLASS, "TournamentRefund", "TournamentRefund_layout"},
    {SlotsTemplateControlsView::TOURNAMENT_FINISHED_CLASS, "TournamentFinished", "TournamentFinished_layout"},
};

// Reads a number or a decimal text as a 32-bit integer, without rounding: 7.0 and " 7 " give 7,
// while 7.5, "7.5", "7x" and "" give nothing.
std::optional<int32_t> wholeNumber(const Value& value) {
    // The finite and range checks come before the cast because casting a double that int32_t
    // cannot hold is undefined. The bound is symmetric, so a numeric value is taken from
    // -2147483647 to 2147483647.
    if (const auto number = value.asNumber(); number && std::isfinite(*number) && std::trunc(*number) == *number &&
                                              std::abs(*number) <= 2147483647.0) {
        return static_cast<int32_t>(*number);
    }
    if (const auto text = value.asString()) {
        // A view into the text, so trimming the spaces copies nothing.
        std::string_view t = *text;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        int32_t parsed = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), parsed);
        // from_chars stops at the first character it cannot use and still reports success: "12a"
        // parses as 12 with end at the "a". Requiring end to be the text's end refuses such input,
        // and the error check refuses digits beyond 32 bits.
        if (!t.empty() && error == std::errc() && end == t.data() + t.size()) return parsed;
    }
    return std::nullopt;
}

// Arguments that are no object are treated like an object with no entries: each field falls back
// to an empty Value, and the screen is still made.
std::shared_ptr<DisplayObject> makeSlotScreen(const Value& arguments) {
    const auto args = arguments.asObject();
    const Value specId = args ? args->get("specId") : Value();
    // A null theme is turned into an empty text in the call below rather than passed through the
    // text conversion.
    const Value theme = args ? args->get("theme") : Value();
    return std::make_shared<SlotsTemplateView>(Coercion::toInt32(specId), theme.isNullish() ? "" : Coercion::toText(theme),
                                               slotScreenInitialStop(args ? args->get("initialStop") : Value()));
}

}  // namespace

// Both forms become one list of Values first, so list and text entries meet the same check. "3,
// 7,12" gives {3, 7, 12}.
std::vector<int32_t> slotScreenInitialStop(const Value& stops) {
    std::vector<Value> entries;
    if (const auto list = stops.asArray()) {
        entries.assign(list->dense.begin(), list->dense.end());
    } else if (const auto text = stops.asString(); text && !text->empty()) {
        std::string_view rest = *text;
        for (;;) {
            const auto comma = rest.find(',');
            // Without a comma, npos as the length takes the whole rest, which is the last entry.
            // Empty pieces are kept: "3,,5" and "3," each yield an empty entry, which wholeNumber
            // refuses.
            entries.emplace_back(std::string(rest.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    std::vector<int32_t> result;
    for (const Value& entry : entries) {
        const auto stop = wholeNumber(entry);
        // A partial stop is never returned, since dropping one entry would shift the later ones to
        // other positions.
        if (!stop) return {};
        result.push_back(*stop);
    }
    return result;
}

// The findClass checks make repeated calls harmless for the registry, and a null registry skips
// only the reflection part.
void registerSlotScreens(DisplayFactories& views, ReflectRegistry* registry) {
    // The screen's diagnostics and its sound manager go by its dotted name.
    if (registry && !registry->findClass(kTemplateClass)) registry->add(slotsTemplateViewClass(kTemplateClass));
    // What a bonus game's animation data may call on its screen.
    if (registry && !registry->findClass(std::type_index(typeid(SlotsTemplateBonusGameView))))
        registry->add(SlotsTemplateBonusGameView::reflectClass());
    // Both names share one maker, so the view isn't told which name it was made under.
    for (const char* name : {kTemplateClass, kDemoClass}) {
        views.add(name, [](Injector&, const Value& arguments) { return makeSlotScreen(arguments); });
    }
}

void registerSlotScreenStandIns(DisplayFactories& views) {
    for (const SubViewStandIn& standIn : kSubViewStandIns) {
        // Makers of the real sub-screens must be added before this call to be kept.
        if (views.has(standIn.className)) continue;
        // The row is captured by copy, so the maker stays valid after the loop moves on.
        views.add(standIn.className, [standIn](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
            // The side bar's stand-in carries the rewarded-video panel.
            if (std::string_view(standIn.className) == DeluxeSideBarStandIn::CLASS_NAME)
                return std::make_shared<DeluxeSideBarStandIn>();
            return std::make_shared<SlotsSubViewStandIn>(standIn.className, standIn.screenName, standIn.layout);
        });
    }
}

void addSlotScreenStartupBindings(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        c.mediatorMap().map<SlotsTemplateControlsView, SlotsTemplateControlsMediator>();
        c.mediatorMap().map<SlotsTemplatePayoutFrameView, SlotsTemplatePayoutFrameMediator>();
    });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        auto views = c.injector()->get<DisplayFactories>();
        // The registry is fetched when the step runs, not when the binder is added, and may be
        // null here.
        registerSlotScreens(*views, ScreenServices::registry().get());
        registerSlotScreenStandIns(*views);
        registerSlotScreens(*c.injector()->get<DisplayFactories>(), ScreenServices::registry().get());
        // A machine theme's "Data" builds its symbol streak player by name.
        registerSlotScreenClasses(ClassRegistry::shared());
        if (const auto registry = ScreenServices::registry()) registerSlotScreenDataModels(*registry);
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        // The promotions' card games, which the slot screen leaves for.
        c.signalCommandMap().instanceFor<BaseSignal>("PlayVideoPokerSignal");
        c.signalCommandMap().instanceFor<BaseSignal>("PlayBlackjackSignal");
    });
    // These pairs cover the screen and its paytable; the control bar and the payout frame are
    // paired in the CASINO_WIRING step.
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        c.mediatorMap().map<SlotsTemplateView, SlotsTemplateMediator>();
        c.mediatorMap().map<SlotsTemplatePaytableView, SlotsTemplatePaytableViewMediator>();
        c.mediatorMap().map<SlotsTemplatePaytablePageView, SlotsTemplatePaytablePageMediator>();
    });
}

}  // namespace lumi
