#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/competition/CompetitionPrizesView.h"

namespace lumi {

// Hides the competition prize table at its layout completion.
class CompetitionPrizesMediator : public SlotsTournamentPopupMediator<CompetitionPrizesView> {};

}  // namespace lumi
