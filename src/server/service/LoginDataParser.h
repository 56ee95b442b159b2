#pragma once

#include "server/service/IDataParser.h"

namespace lumi {

// Reads the login answer into one login record, with a strict mapper of its own: a text is
// first read as JSON (raising "SyntaxError" when it is not), and an object becomes the one
// record of the list. Anything else gives no record. Bound under "LoginDataParser".
class LoginDataParser : public IDataParser {
public:
    std::vector<std::shared_ptr<IDataModel>> parseData(const Value& data) override;
};

}  // namespace lumi
