#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/slots/SlotsTournamentCompleteView.h"

namespace lumi {

// Hides the tournament award pop-up at its layout completion.
class SlotsTournamentCompleteMediator : public SlotsTournamentPopupMediator<SlotsTournamentCompleteView> {};

}  // namespace lumi
