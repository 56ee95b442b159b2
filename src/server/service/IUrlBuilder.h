#pragma once

#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"
#include "platform/value/Value.h"

namespace lumi {

// Makes the addresses and requests of one kind of server. `params` and `getParams` are
// objects whose fields become pairs, raw bytes (a body), or undefined for none.
class IUrlBuilder {
public:
    virtual ~IUrlBuilder() = default;

    virtual std::string buildUrl(std::string_view path, const Value& params = {}, int retry = 0) = 0;
    virtual HttpRequest buildUrlRequest(std::string_view path, const Value& params = {},
                                        HttpMethod method = HttpMethod::Get, const Value& getParams = {},
                                        int retry = 0) = 0;
};

}  // namespace lumi
