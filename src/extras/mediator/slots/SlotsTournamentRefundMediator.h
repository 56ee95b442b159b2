#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/slots/SlotsTournamentRefundView.h"

namespace lumi {

// Hides the tournament refund pop-up at its layout completion.
class SlotsTournamentRefundMediator : public SlotsTournamentPopupMediator<SlotsTournamentRefundView> {};

}  // namespace lumi
