#pragma once

#include <memory>
#include <string>

#include "controls/layout/extensions/OdometerElement.h"
#include "platform/text/TextField.h"

namespace lumi {

// The odometer on the display list's plain text field: chip balances, bets, wins.
class Odometer : public OdometerElement<TextField> {
public:
    Odometer(std::shared_ptr<const BitmapFontRegistry> fonts, double width, double height, std::string text = {},
             TextFormat format = {});
};

}  // namespace lumi
