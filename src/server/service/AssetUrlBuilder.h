#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/service/IUrlBuilder.h"

namespace lumi {

// Spreads asset downloads over one or more asset servers: each path goes to the base picked by
// a hash of the path (or by the hash parameter a manifest gives), so that one path always comes
// from the same server and a retry moves on to the next one.
class AssetUrlBuilder : public IUrlBuilder {
public:
    // The bases separated by single spaces.
    explicit AssetUrlBuilder(std::string_view assetUrls = {}) { setAssetUrls(assetUrls); }

    // The bases joined by one space.
    std::string assetUrls() const;
    void setAssetUrls(std::string_view assetUrls);
    const std::vector<std::string>& bases() const { return bases_; }

    std::string buildUrl(std::string_view path, const Value& params = {}, int retry = 0) override;
    // Asset requests are made by the resource loader from buildUrl; this raises "Unimplemented".
    HttpRequest buildUrlRequest(std::string_view path, const Value& params = {}, HttpMethod method = HttpMethod::Get,
                                const Value& getParams = {}, int retry = 0) override;

    // 31 × h + c over the UTF-16 units of the path, wrapped to 32 bits, as a non-negative number.
    static uint32_t hashPath(std::string_view path);
    // The leading hexadecimal digits of the first four characters; 0 when there are none.
    static uint32_t hashParameterValue(std::string_view hash);

private:
    std::string pickUrl(std::string_view path, std::string_view hashParameter, int retry);

    std::vector<std::string> bases_;
    // The value first computed for each path (0: not yet computed).
    std::unordered_map<std::string, uint32_t> hashes_;
};

}  // namespace lumi
