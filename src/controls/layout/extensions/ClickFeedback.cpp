/*
 * Carries out the two effects of a button trigger. Each checks its own conditions and returns
 * quietly when one fails, so a button without a sound manager still records its statistics.
 */
#include "controls/layout/extensions/ClickFeedback.h"

#include <cmath>

#include "core/controller/IStatsController.h"
#include "resources/sounds/MiniSoundManager.h"

namespace lumi {
namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

void ClickFeedback::playClickSound() const {
    if (!soundManager_ || !present(clickSound_) || *clickSound_ == "null") return;
    soundManager_->playSound(*clickSound_);
}

bool ClickFeedback::counterRecordable() const {
    if (!counter_) return false;
    if (rule_ == CounterRule::CategoryAndAction) return present(counter_->category) && present(counter_->action);
    return true;
}

void ClickFeedback::recordCounter() const {
    if (!statsController_ || !counterRecordable()) return;
    // NaN needs its own test because it compares unequal to 0 and would pass the first one.
    if (sampleRate_ == 0 || std::isnan(sampleRate_)) return;
    statsController_->event(*counter_, 1, 0, false, sampleRate_);
}

}  // namespace lumi
