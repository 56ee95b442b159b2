#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/competition/CompetitionAwardView.h"

namespace lumi {

// Hides the lobby's competition slide-in at its layout completion.
class CompetitionAwardMediator : public SlotsTournamentPopupMediator<CompetitionAwardView> {};

}  // namespace lumi
