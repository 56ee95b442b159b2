#pragma once

#include "server/service/IDataParser.h"

namespace lumi {

// Reads the login answer. Bound under "LoginDataParser"; until the login service fills it in,
// it hands the data on as it came.
class LoginDataParser : public IDataParser {
public:
    Value parse(const Value& data) override { return data; }
};

}  // namespace lumi
