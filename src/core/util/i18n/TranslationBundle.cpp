/*
 * Keeps a bundle's texts in an ordered map whose transparent comparison lets getString search by
 * string_view without first building a string.
 */
#include "core/util/i18n/TranslationBundle.h"

namespace lumi {

std::optional<std::string> TranslationBundle::getString(std::string_view key) const {
    const auto found = texts_.find(key);
    if (found == texts_.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

std::string TranslationBundle::addObject(std::string_view key, std::string text, const Translation*) {
    texts_.insert_or_assign(std::string(key), std::move(text));
    return std::string(key);
}

}  // namespace lumi
