#pragma once

#include <cstdint>
#include <memory>

#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class ResourceBundle;

// The base of a machine's bonus games (pick, wheel), as far as the slot screen hosts one: made
// with the machine's id, the bonus outcome, the control bar (or none) and the theme's bundle;
// the games themselves are still to come.
class SlotsTemplateBonusGameView : public BaseLayoutView {
public:
    SlotsTemplateBonusGameView(int32_t specId, Value bonusOutcome, std::weak_ptr<BaseLayoutView> controls,
                               std::shared_ptr<ResourceBundle> themeBundle);

    int32_t specId() const { return specId_; }
    const Value& bonusOutcome() const { return bonusOutcome_; }
    std::shared_ptr<BaseLayoutView> controls() const { return controls_.lock(); }
    const std::shared_ptr<ResourceBundle>& themeBundle() const { return themeBundle_; }
    // Fires when the game is over, with the jackpots won in it.
    BaseSignal& showSummaryScreenSignal() { return *showSummaryScreen_; }

private:
    int32_t specId_;
    Value bonusOutcome_;
    std::weak_ptr<BaseLayoutView> controls_;
    std::shared_ptr<ResourceBundle> themeBundle_;
    std::shared_ptr<BaseSignal> showSummaryScreen_;
};

}  // namespace lumi
