/*
 * Plays the control bar for the screen and its flow without drawing anything: calls are kept as
 * plain state, counters or a list of names, and the signals exist from construction on, so
 * listeners can attach at once.
 */
#include "slotscreen/view/slots/SlotsTemplateControlsStandIn.h"

#include <algorithm>

#include "core/signals/BaseSignal.h"

namespace lumi {

SlotsTemplateControlsStandIn::SlotsTemplateControlsStandIn(int32_t specId)
    : specId_(specId),
      targetReached_(std::make_shared<BaseSignal>("targetReachedSignal")),
      spinButton_(std::make_shared<BaseSignal>("spinButtonSignal")),
      spaceBar_(std::make_shared<BaseSignal>("spacebarSignal")),
      longPress_(std::make_shared<BaseSignal>("spinLongPressSignal")),
      autoplayStop_(std::make_shared<BaseSignal>("autoplayStopSignal")),
      checkFtue_(std::make_shared<BaseSignal>("checkFtueSignal")),
      hideFreeSpinPromptComplete_(std::make_shared<BaseSignal>("hideFreeSpinPromptCompleteSignal")),
      skipButton_(std::make_shared<BaseSignal>("skipButtonSignal")),
      betAmountSet_(std::make_shared<BaseSignal>("betAmountSetSignal")) {
    setName(SCREEN_NAME);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;
}

void SlotsTemplateControlsStandIn::setBangups(const Value& table, std::shared_ptr<MiniSoundManager> soundManager) {
    bangups = table;
    bangupSoundManager = std::move(soundManager);
}

void SlotsTemplateControlsStandIn::addPaytableBundleDependency(const std::string& bundleName) {
    // A bundle asked for twice is listed once, in the order of first request.
    if (std::find(paytableDependencies.begin(), paytableDependencies.end(), bundleName) == paytableDependencies.end())
        paytableDependencies.push_back(bundleName);
}

void SlotsTemplateControlsStandIn::enableSpin() {
    spinEnabled = true;
    gameControlsShown = true;
}

void SlotsTemplateControlsStandIn::enableOtherControls() {
    // A counter rather than a flag, so repeated calls remain visible.
    ++otherControlsEnabled;
    // The help button is among them; the flow's rule sets it again afterwards.
    helpEnabled = true;
}

void SlotsTemplateControlsStandIn::hideFreeSpinPrompt() {
    calls.push_back("hideFreeSpinPrompt");
    // Sent within the same call, with no animation to wait for, so a caller has to be listening
    // before it hides the prompt.
    hideFreeSpinPromptComplete_->dispatch();
}

double SlotsTemplateControlsStandIn::validLineBetAt(int32_t index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three bets,
    // index 2 gives the last one, while 3 and -1 give 0 and are each counted as a bad read.
    if (index >= 0 && static_cast<size_t>(index) < validBets.size()) return validBets[static_cast<size_t>(index)];
    ++badLineBetReads;
    return 0;
}

}  // namespace lumi
