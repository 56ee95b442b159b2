/*
 * Describes an app request and decodes its payload on demand. The data text is cut to its payload
 * part, padded, decoded from base64, parsed as JSON and mapped to a ViralRecordData, which is then
 * kept. Each stage that fails raises a "PayloadError" with its own code.
 */
#include "social/dataModel/ViralRequestData.h"

#include "core/record/RecordClass.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "server/serialization/Serialization.h"
#include "social/dataModel/ViralRecordData.h"
#include "social/util/Base64.h"

namespace lumi {

const ClassInfo& ViralRequestData::classInfo() {
    using R = ViralRequestData;
    // The private record_ is not listed, since it is derived from data.
    static const ClassInfo info = RecordClass<R>("dataModel.ViralRequestData")
                                      .field("id", &R::id)
                                      .field("application", &R::application)
                                      .field("to", &R::to)
                                      .field("from", &R::from)
                                      .field("message", &R::message)
                                      .field("created_time", &R::created_time)
                                      .field("action_type", &R::action_type)
                                      .field("object_id", &R::object_id)
                                      .field("type", &R::type)
                                      .field("data", &R::data)
                                      .field("error", &R::error)
                                      .field("acceptButtonText", &R::acceptButtonText)
                                      .field("dismissButtonText", &R::dismissButtonText)
                                      .build();
    return info;
}

std::optional<std::string> ViralRequestData::payloadPart(std::string_view data) {
    const std::size_t first = data.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = data.substr(first + 1);
    // Without a second "." find gives npos, and substr then takes all the rest.
    std::string part(rest.substr(0, rest.find('.')));
    // For "sig.abcdef.x" the part is "abcdef": 6 % 4 is 2, so two "=" are added to make 8. A
    // length that is already a multiple of 4 is left alone.
    if (const std::size_t over = part.size() % 4) part.append(4 - over, '=');
    return part;
}

std::shared_ptr<ViralRecordData> ViralRequestData::viralRecordData(Serialization& mapper) {
    if (record_) return record_;
    // Missing data is treated as empty text, which has no "." and so ends in error 1.
    const auto part = payloadPart(data.value_or(std::string()));
    if (!part) throw Error("The app request's payload has no payload part", 1, "PayloadError");
    const std::vector<uint8_t> bytes = Base64::decode(*part);
    const std::string text(bytes.begin(), bytes.end());
    json::ParseResult parsed = json::parse(text);
    if (!parsed.ok() || !parsed.value.asObject()) {
        throw Error("The app request's payload is not a JSON object", 2, "PayloadError");
    }
    auto record = mapper.fromObjectAs<ViralRecordData>(parsed.value);
    if (!record) throw Error("The app request's payload could not be read", 3, "PayloadError");
    // Kept only after every check has passed, so a failed call leaves nothing behind. Once kept,
    // later changes to data are not seen.
    record_ = std::move(record);
    return record_;
}

}  // namespace lumi
