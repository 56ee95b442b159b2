#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/slots/SlotsTournamentFinishedView.h"

namespace lumi {

// Hides the tournament finished pop-up at its layout completion.
class SlotsTournamentFinishedMediator : public SlotsTournamentPopupMediator<SlotsTournamentFinishedView> {};

}  // namespace lumi
