/*
 * Picks an asset server for a path and appends the parameters as a query. buildUrl takes an
 * optional "hash" parameter, and pickUrl turns it or the path into a number, remembers that per
 * path, adds the retry count and takes the remainder by the number of bases. The remembered
 * numbers stay valid when the bases are replaced, since the remainder is taken anew on each call.
 */
#include "server/service/AssetUrlBuilder.h"

#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "platform/value/Utf16.h"
#include "server/util/UrlQuery.h"

namespace lumi {

std::string AssetUrlBuilder::assetUrls() const {
    std::string out;
    for (std::size_t i = 0; i < bases_.size(); ++i) {
        if (i > 0) out += ' ';
        out += bases_[i];
    }
    return out;
}

// Splitting keeps empty pieces: "a  b" with two spaces gives "a", "" and "b", and empty input
// gives one empty base. The list therefore has at least one entry, which the remainder in pickUrl
// depends on.
void AssetUrlBuilder::setAssetUrls(std::string_view assetUrls) {
    bases_.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t space = assetUrls.find(' ', start);
        bases_.emplace_back(assetUrls.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
}

// For "ab" this gives 31 × 97 + 98 = 3105.
uint32_t AssetUrlBuilder::hashPath(std::string_view path) {
    uint32_t value = 0;  // unsigned arithmetic wraps exactly as the signed 32-bit hash does
    forEachUtf16Unit(path, [&](char16_t unit) { value = 31u * value + unit; });
    const auto signedValue = static_cast<int32_t>(value);
    // Negating in unsigned arithmetic also covers the lowest signed value, which gives 2147483648.
    return signedValue < 0 ? 0u - value : value;
}

// "1aF9c0" reads as 0x1AF9 = 6905, and "1g" stops at the g and gives 1.
uint32_t AssetUrlBuilder::hashParameterValue(std::string_view hash) {
    uint32_t value = 0;
    for (char c : hash.substr(0, 4)) {
        uint32_t digit;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        else break;
        value = value * 16 + digit;
    }
    return value;
}

std::string AssetUrlBuilder::pickUrl(std::string_view path, std::string_view hashParameter, int retry) {
    // The first non-zero number for a path is kept, so a different hash parameter given later for
    // that path has no effect.
    uint32_t& cached = hashes_[std::string(path)];
    if (cached == 0) cached = hashParameter.empty() ? hashPath(path) : hashParameterValue(hashParameter);
    const auto count = static_cast<int64_t>(bases_.size());
    // With 3105 and two bases, retry 0 picks index 1 and retry 1 picks index 0. The 64-bit sum
    // cannot overflow, and a negative remainder from a negative retry is moved back into range.
    int64_t index = (static_cast<int64_t>(cached) + retry) % count;
    if (index < 0) index += count;
    return bases_[static_cast<std::size_t>(index)];
}

std::string AssetUrlBuilder::buildUrl(std::string_view path, const Value& params, int retry) {
    std::string hashParameter;
    if (const auto object = params.asObject()) {
        const Value& hash = object->get("hash");
        if (!hash.isNullish()) hashParameter = Coercion::toText(hash);
    }
    const std::string base = pickUrl(path, hashParameter, retry);
    return appendQuery(base + std::string(path), fieldPairs(params, true));
}

HttpRequest AssetUrlBuilder::buildUrlRequest(std::string_view, const Value&, HttpMethod, const Value&, int) {
    throw Error("Unimplemented");
}

}  // namespace lumi
