#pragma once

#include "extras/mediator/slots/SlotsTournamentPopupMediator.h"
#include "extras/view/competition/CompetitionInfoView.h"

namespace lumi {

// Hides the competition help pages at its layout completion.
class CompetitionInfoMediator : public SlotsTournamentPopupMediator<CompetitionInfoView> {};

}  // namespace lumi
