#pragma once

#include <memory>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class IDataModel;

// Turns the data of an answer (decoded, or its text) into the records its service applies.
// Data that cannot be read raises lumi::Error.
class IDataParser {
public:
    virtual ~IDataParser() = default;
    virtual std::vector<std::shared_ptr<IDataModel>> parseData(const Value& data) = 0;
};

}  // namespace lumi
