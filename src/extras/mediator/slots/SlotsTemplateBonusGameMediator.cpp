/*
 * Runs the opening of a bonus game as a chain of continuations: layout completion starts the
 * intro, its end brings the continue screen, and that leads to onStartGame. The steps are virtual,
 * so a concrete game can replace or extend them. Prizes are turned into context values here, which
 * also keeps the running totals, and nextStage reads the stage a prize leads to.
 */
#include "extras/mediator/slots/SlotsTemplateBonusGameMediator.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "core/error/ErrorReporting.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"

namespace lumi {
namespace {

// The context value each prize type shows its amount under; "STAGE" and unknown types have none.
const std::map<std::string, std::string, std::less<>>& prizeValueNames() {
    // CHIPS and PROGRESSIVE share one name, so the later of two nested prizes stays visible: CHIPS
    // 500 with an additional PROGRESSIVE 2000 leaves PrizeAmount at 2000, while a counted total
    // grows by 2500.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"CHIPS", "PrizeAmount"},           {"PROGRESSIVE", "PrizeAmount"},   {"MULTIPLIER", "PrizeMultiplier"},
        {"PICKS", "PrizePicks"},            {"UPGRADE", "PrizeUpgrade"},      {"ACCUMULATE", "PrizeAccumulate"},
        {"BONUS_GAME", "PrizeBonusGame"},   {"FREE_SPINS", "PrizeFreeSpins"}, {"BUST", "PrizeBust"},
    };
    return names;
}

// Additional prizes nest as the server sends them; a chain deeper than this is not a prize.
constexpr int kMaxPrizeDepth = 32;

}  // namespace

// Null when there is no screen or it is of another type; callers then stop their step.
std::shared_ptr<SlotsTemplateBonusGameView> SlotsTemplateBonusGameMediator::bonusView() const {
    return std::dynamic_pointer_cast<SlotsTemplateBonusGameView>(screen());
}

std::function<void()> SlotsTemplateBonusGameMediator::whileAlive(
    std::function<void(SlotsTemplateBonusGameMediator&)> step) {
    // The callback holds the mediator weakly, so a pending animation does not keep it alive. This
    // needs a mediator owned by a shared_ptr; without an owner the lock fails and the step is
    // skipped. The step is also dropped once the screen is removed.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step = std::move(step)] {
        auto self = std::static_pointer_cast<SlotsTemplateBonusGameMediator>(weak.lock());
        if (self && self->screen() && !self->screen()->removed()) step(*self);
    };
}

void SlotsTemplateBonusGameMediator::layoutComplete() { onShowBonusGameInternalIntro(); }

void SlotsTemplateBonusGameMediator::onShowBonusGameInternalIntro() {
    auto view = bonusView();
    if (!view) return;
    view->showBonusGameInternalIntroStart(
        whileAlive([](SlotsTemplateBonusGameMediator& m) { m.showClickToContinue(); }));
}

void SlotsTemplateBonusGameMediator::showClickToContinue() {
    auto view = bonusView();
    if (!view) return;
    view->showContinueScreen(whileAlive([](SlotsTemplateBonusGameMediator& m) { m.onStartGame(); }));
}

// Leaves picksRemaining_ alone, as the allowance depends on the concrete game, which also has to
// size picksMade_ after this clears it.
void SlotsTemplateBonusGameMediator::onStartGame() {
    previousStage_ = 0;
    currentStage_ = 0;
    prizeTotal_ = 0;
    picksMade_.clear();
    setContextValue("PreviousStage", Value(0));
    setContextValue("CurrentStage", Value(0));
}

void SlotsTemplateBonusGameMediator::onShowBonusGameInternalOutro(const Value& payload) {
    auto view = bonusView();
    if (!view) return;
    // A weak pointer, so that a callback kept by the view does not hold the view itself. The
    // summary depends on the view alone and still goes out if the mediator is gone by then.
    std::weak_ptr<SlotsTemplateBonusGameView> weakView = view;
    view->showBonusGameInternalOutro(
        [weakView](const Value& body) {
            if (auto v = weakView.lock(); v && !v->removed()) v->dispatchSummary(body);
        },
        payload);
}

void SlotsTemplateBonusGameMediator::playAnimation(std::string_view name, std::function<void()> then) {
    // Without a screen the continuation is dropped and the flow stops there.
    if (auto view = bonusView()) view->playNamedAnimation(name, std::move(then));
}

int32_t SlotsTemplateBonusGameMediator::nextStage(const PickGamePrize& prize, int32_t stageCount,
                                                  const char* source) const {
    std::optional<double> target;
    if (prize.type == PickGamePrize::STAGE) target = prize.amount;
    // Only direct additional prizes are searched, not those nested deeper. An own STAGE 1 with an
    // additional STAGE 2 gives 2.
    for (const auto& extra : prize.additionalPrizes) {
        if (extra && extra->type == PickGamePrize::STAGE) {
            target = extra->amount;
            break;
        }
    }
    if (!target) return currentStage_;
    // These checks must precede the cast at the end, which is undefined for NaN or values outside
    // int32_t. With three stages, 0 to 2 pass, while 3, -1 and 1.5 are reported.
    if (!std::isfinite(*target) || std::trunc(*target) != *target || *target < 0 || *target >= stageCount) {
        ErrorReporting::current().reportClientError(
            source,
            "A STAGE prize leads to stage " + std::to_string(*target) + " of " + std::to_string(stageCount) +
                "; the game stays on stage " + std::to_string(currentStage_),
            std::nullopt, std::nullopt, Value::null());
        return currentStage_;
    }
    return static_cast<int32_t>(*target);
}

void SlotsTemplateBonusGameMediator::setPickContextVariables(const PickGamePrize& prize, bool counting) {
    setPrizeValues(prize, counting, 0);
}

void SlotsTemplateBonusGameMediator::setPrizeValues(const PickGamePrize& prize, bool counting, int depth) {
    // The first prize has depth 0, so 33 levels are handled before the chain is cut.
    if (depth > kMaxPrizeDepth) return;
    // Attributes go first, so the type's own value wins when an attribute has the same name.
    for (const auto& [name, value] : prize.attributes) setContextValue(name, value);
    const auto& names = prizeValueNames();
    if (const auto found = names.find(prize.type); found != names.end()) setContextValue(found->second, Value(prize.amount));
    // A single NaN added in would turn the running totals into NaN for the rest of the game.
    if (counting && !std::isnan(prize.amount)) {
        if (prize.type == PickGamePrize::CHIPS || prize.type == PickGamePrize::PROGRESSIVE) prizeTotal_ += prize.amount;
        if (prize.type == PickGamePrize::PICKS) picksRemaining_ += prize.amount;
    }
    for (const auto& extra : prize.additionalPrizes)
        if (extra) setPrizeValues(*extra, counting, depth + 1);
}

}  // namespace lumi
