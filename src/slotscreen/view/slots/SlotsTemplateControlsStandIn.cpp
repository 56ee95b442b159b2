#include "slotscreen/view/slots/SlotsTemplateControlsStandIn.h"

#include <algorithm>

#include "core/signals/BaseSignal.h"

namespace lumi {

SlotsTemplateControlsStandIn::SlotsTemplateControlsStandIn(int32_t specId)
    : specId_(specId),
      targetReached_(std::make_shared<BaseSignal>("targetReachedSignal")),
      spinButton_(std::make_shared<BaseSignal>("spinButtonSignal")),
      spaceBar_(std::make_shared<BaseSignal>("spaceBarSignal")),
      longPress_(std::make_shared<BaseSignal>("spinLongPressSignal")),
      autoplayStop_(std::make_shared<BaseSignal>("autoplayStopSignal")),
      checkFtue_(std::make_shared<BaseSignal>("checkFtueSignal")) {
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

void SlotsTemplateControlsStandIn::enableSpin(const std::string& text) {
    spinEnabled = true;
    spinText = text;
    gameControlsShown = true;
}

void SlotsTemplateControlsStandIn::hideFreeSpinControls() {
    freeSpinControlsShown = false;
    freeSpinControlsPinned = false;
}

void SlotsTemplateControlsStandIn::showFreeSpinControls(bool pinned) {
    freeSpinControlsShown = true;
    freeSpinControlsPinned = pinned;
}

void SlotsTemplateControlsStandIn::setFreeSpinCounters(int32_t used, int32_t total) {
    freeSpinsUsed = used;
    freeSpinsTotal = total;
}

void SlotsTemplateControlsStandIn::enableOtherControls() {
    ++otherControlsEnabled;
    // The help button is among them; the flow's rule sets it again afterwards.
    helpEnabled = true;
}

void SlotsTemplateControlsStandIn::setWinAmount(double amount, bool countUp) {
    winAmount = amount;
    winCounted = countUp;
}

}  // namespace lumi
