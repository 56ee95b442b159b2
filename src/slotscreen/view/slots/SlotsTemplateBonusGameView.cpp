#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"

#include "core/signals/BaseSignal.h"
#include "resources/resources/ResourceBundle.h"

namespace lumi {

SlotsTemplateBonusGameView::SlotsTemplateBonusGameView(int32_t specId, Value bonusOutcome,
                                                       std::weak_ptr<BaseLayoutView> controls,
                                                       std::shared_ptr<ResourceBundle> themeBundle)
    : specId_(specId),
      bonusOutcome_(std::move(bonusOutcome)),
      controls_(std::move(controls)),
      themeBundle_(std::move(themeBundle)),
      showSummaryScreen_(std::make_shared<BaseSignal>("showSummaryScreenSignal")) {
    _showActivity = false;
}

}  // namespace lumi
