#pragma once

#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"
#include "platform/value/Value.h"

namespace lumi {

// Name and text pairs of the fields of an object, in member order; nothing for anything that
// is not an object. With skipEmpty, fields whose value is null, undefined or empty text are
// left out.
FormFields fieldPairs(const Value& params, bool skipEmpty = false);

// The address with the pairs added as a query: names and values percent-encoded, joined by
// "&", after "?" or, when the address already holds a query, after "&". Unchanged for no pairs.
std::string appendQuery(std::string url, const FormFields& pairs);

// Puts ";jsessionid=" and the id into the path part of an address, before any query.
std::string appendSessionId(std::string url, std::string_view sessionId);

// The address with any ";jsessionid=" value blanked, for logs and reports.
std::string withoutSessionId(std::string url);

}  // namespace lumi
