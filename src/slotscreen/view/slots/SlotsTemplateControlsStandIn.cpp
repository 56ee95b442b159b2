#include "slotscreen/view/slots/SlotsTemplateControlsStandIn.h"

#include <algorithm>

#include "core/signals/BaseSignal.h"

namespace lumi {

SlotsTemplateControlsStandIn::SlotsTemplateControlsStandIn(int32_t specId)
    : specId_(specId),
      targetReached_(std::make_shared<BaseSignal>("targetReachedSignal")),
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
    if (std::find(paytableDependencies.begin(), paytableDependencies.end(), bundleName) == paytableDependencies.end())
        paytableDependencies.push_back(bundleName);
}

void SlotsTemplateControlsStandIn::hideFreeSpinPrompt() {
    calls.push_back("hideFreeSpinPrompt");
    hideFreeSpinPromptComplete_->dispatch();
}

}  // namespace lumi
