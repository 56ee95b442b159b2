/*
 * Plain data on top of SEAction: two optional texts and two flags that start off, without
 * behaviour.
 */
#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Animates every placed style.
class SEAnimateInstantiatedStyles : public SEAction {
    LUMI_RECORD(SEAnimateInstantiatedStyles)

    std::optional<std::string> animation;
    std::optional<std::string> skin;
    bool all = false;
    bool loop = false;
};

}  // namespace lumi
