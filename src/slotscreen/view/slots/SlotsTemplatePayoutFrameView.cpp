#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

#include <cmath>

#include "core/record/Coercion.h"

namespace lumi {

SlotsTemplatePayoutFrameView::SlotsTemplatePayoutFrameView(int32_t specId, std::weak_ptr<BaseLayoutView> controls)
    : specId_(specId), controls_(std::move(controls)) {
    setName(SCREEN_NAME);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;
}

void SlotsTemplatePayoutFrameView::setMysteryJackpotHelpPage(const Value& page) {
    if (!page.isNumber() && !page.isString()) return;
    const double number = Coercion::toNumber(page);
    if (std::isnan(number)) return;
    mysteryJackpotHelpPage_ = Coercion::toInt32(number);
}

}  // namespace lumi
