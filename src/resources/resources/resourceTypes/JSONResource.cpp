/*
 * Turns the first content part into a decoded value: text is parsed, anything else is stored as it
 * is. Both paths meet at the cache offer and confirmLoaded, while text that does not parse, or
 * parses to null, throws before either and so is not offered to the cache.
 */
#include "resources/resources/resourceTypes/JSONResource.h"

#include "core/error/VTGError.h"
#include "core/service/IResourceCache.h"
#include "platform/json/JsonReader.h"
#include "platform/loading/TextLoader.h"
#include "platform/value/Object.h"
#include "platform/value/Utf16.h"

namespace lumi {

std::shared_ptr<LoaderItem> JSONResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<TextLoader>(services().loaders, urls()[0]);
}

void JSONResource::initContent(const ResourceContent::List& content) {
    const Value part = ResourceContent::at(content, 0);
    if (const auto text = part.asString()) {
        const json::ParseResult parsed = json::parse(*text);
        if (!parsed.ok() || parsed.value.isNull()) {
            auto details = Object::make();
            details->set("url", Value(urls().empty() ? std::string() : urls()[0]));
            // The message and line set here are starting values, replaced only if the strict pass
            // below finds an error. The text "null" parses without one, so it is reported with the
            // message "none" and line -1.
            details->set("error_message", Value(parsed.ok() ? std::string("none") : parsed.error->message));
            details->set("line", Value(-1));
            details->set("data", part);
            details->set("data_null", Value("false"));
            details->set("data_length", Value(static_cast<int64_t>(utf16Length(*text))));
            // The strict reader only locates the error.
            json::ParseOptions strict;
            strict.strict = true;
            const json::ParseResult located = json::parse(*text, strict);
            if (!located.ok()) {
                details->set("error_message", Value(located.error->message));
                details->set("line", Value(static_cast<int64_t>(located.error->line)));
            }
            throw VTGError("JSON Resource Syntax Error", Value(details));
        }
        data_ = parsed.value;
    } else {
        data_ = part;
    }
    // The part is offered as it was delivered, not as the parsed value in data_.
    if (!fromBundle() && services().cache && !urls().empty()) services().cache->cacheResource(urls()[0], part);
    confirmLoaded();
}

void JSONResource::dispose() {
    BaseResource::dispose();
    data_ = Value();
}

}  // namespace lumi
