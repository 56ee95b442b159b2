#pragma once

#include <memory>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Object.h"

namespace lumi {

// What a promotion's button does: the action's name ("purchase" unless the server names
// another), the pop-up's message text and the action's parameters.
class PromotionAction : public Record {
    LUMI_RECORD(PromotionAction)

    std::string type = "purchase";
    std::string text;
    Ref<Object> data;
};

}  // namespace lumi
