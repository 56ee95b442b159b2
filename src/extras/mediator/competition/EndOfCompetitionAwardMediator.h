#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/competition/EndOfCompetitionAwardView.h"

namespace lumi {

// Hides the competition end-of-game award at its layout completion.
class EndOfCompetitionAwardMediator : public SlotsTournamentPopupMediator<EndOfCompetitionAwardView> {};

}  // namespace lumi
