#pragma once

#include "controls/layout/extensions/Label.h"
#include "controls/layout/extensions/OdometerElement.h"

namespace lumi {

// The odometer on the layout label, so that the label's text filter and renderer factory
// apply to the amounts it shows.
class LabelOdometer : public OdometerElement<Label> {
public:
    LabelOdometer();
};

}  // namespace lumi
