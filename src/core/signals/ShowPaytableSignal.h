#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// Opens the paytable at a page.
class ShowPaytableSignal : public BaseSignal {
public:
    ShowPaytableSignal() : BaseSignal(ValueType::int32()) {}
};

}  // namespace lumi
