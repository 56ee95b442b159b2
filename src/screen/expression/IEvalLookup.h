#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The value of a name met inside an expression. A context that answers this gives every name
// its value itself (quoted texts, references, 0 for a name nobody set); the evaluator then
// never reads the context's members or the math library for a bare name.
class IEvalLookup {
public:
    virtual ~IEvalLookup() = default;
    virtual Value lookup(std::string_view name) = 0;
};

}  // namespace lumi
