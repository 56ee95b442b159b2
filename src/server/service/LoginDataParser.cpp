/*
 * Turns a login answer, either JSON text or an already decoded value, into a list of at most one
 * LoginData record.
 */
#include "server/service/LoginDataParser.h"

#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "server/dataModel/LoginData.h"
#include "server/serialization/Serialization.h"

namespace lumi {

std::vector<std::shared_ptr<IDataModel>> LoginDataParser::parseData(const Value& data) {
    Value decoded = data;
    if (const auto text = data.asString()) {
        json::ParseResult parsed = json::parse(*text);
        if (!parsed.ok()) throw Error(parsed.error->message, 0, "SyntaxError");
        decoded = std::move(parsed.value);
    }
    // Valid JSON that is no object, such as the text `5`, ends here with an empty list, not an
    // error.
    if (!decoded.asObject()) return {};
    auto record = std::make_shared<LoginData>();
    Serialization mapper(false, true);
    mapper.copyFields(decoded, Value(record));
    return {record};
}

}  // namespace lumi
