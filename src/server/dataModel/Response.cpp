#include "server/dataModel/Response.h"

#include "core/util/Coercion.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

std::optional<std::string> text(const Value& v) {
    if (v.isNullish()) return std::nullopt;
    if (const auto s = v.asString()) return std::string(*s);
    if (v.isNumber() || v.isBoolean()) return Coercion::toText(v);
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Response> Response::fromValue(const Value& answer) {
    auto response = std::make_shared<Response>();
    const auto object = answer.asObject();
    if (!object) return response;
    response->message = text(object->get("message"));
    response->systemNotice = text(object->get("systemNotice"));
    response->status = text(object->get("status"));
    response->contextId = text(object->get("contextId"));
    response->playerEvents = object->get("playerEvents");
    response->activePromotions = object->get("activePromotions");
    response->playerBank = object->get("playerBank");
    response->version = text(object->get("version"));
    if (const auto minimum = text(object->get("minimumVersion"))) response->minimumVersion = std::make_shared<Version>(*minimum);
    if (const auto banned = object->get("banned").asBool()) response->banned = *banned;
    return response;
}

}  // namespace lumi
