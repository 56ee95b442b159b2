#pragma once

#include <string>

#include "core/record/Coercion.h"

namespace lumi {

// The pieces of the table actions' log descriptions.
struct ActionText {
    // A blank, a dollar sign and the amount as the data's number text ("750", "12.5").
    static std::string money(double amount) { return " $" + Coercion::numberToText(amount); }
};

}  // namespace lumi
