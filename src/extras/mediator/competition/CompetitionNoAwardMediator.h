#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/competition/CompetitionNoAwardView.h"

namespace lumi {

// Hides the competition no-award notice at its layout completion.
class CompetitionNoAwardMediator : public SlotsTournamentPopupMediator<CompetitionNoAwardView> {};

}  // namespace lumi
