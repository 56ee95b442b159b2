/*
 * Accepts a name only when it is non-empty and each byte of it passes one test.
 */
#include "store/util/BundleNames.h"

#include <algorithm>
#include <cctype>

namespace lumi {

bool BundleNames::isPlain(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values other than EOF, so the cast must come first.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace lumi
