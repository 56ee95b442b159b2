#pragma once

#include <string>
#include <vector>

#include "core/record/ClassInfo.h"

namespace lumi {

// An action that enables buttons for the player: the table's action command reads them.
class ButtonEnabler {
public:
    virtual ~ButtonEnabler() = default;
    // The names of the buttons the action enables.
    virtual std::vector<std::string> getEnabledButtons() const = 0;
    static const ClassInfo& classInfo();
};

}  // namespace lumi
