#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// (request path, decoded answer or null) after each handled table answer and when a table
// request is aborted; commands wait on it for the answer to one request. The answer is valid
// only during the dispatch. One instance.
class TableServiceResponseSignal : public BaseSignal {
public:
    TableServiceResponseSignal() : BaseSignal("TableServiceResponseSignal", ValueType::string(), ValueType::any()) {}
};

}  // namespace lumi
