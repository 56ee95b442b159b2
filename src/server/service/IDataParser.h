#pragma once

#include "platform/value/Value.h"

namespace lumi {

// Turns the data of an answer into what its service hands on.
class IDataParser {
public:
    virtual ~IDataParser() = default;
    virtual Value parse(const Value& data) = 0;
};

}  // namespace lumi
