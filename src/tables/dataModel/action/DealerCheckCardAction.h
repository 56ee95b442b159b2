#pragma once

#include <string>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The dealer looks at the hole card.
class DealerCheckCardAction : public ActionData {
    LUMI_RECORD(DealerCheckCardAction)

    std::string action() const override { return "DealerCheckCardAction"; }
};

}  // namespace lumi
