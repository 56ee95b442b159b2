#include "core/util/i18n/Translation.h"

namespace lumi {
namespace {

std::shared_ptr<const Translation::ISource>& source() {
    static std::shared_ptr<const Translation::ISource> s;
    return s;
}

}  // namespace

std::string Translation::get(std::string_view bundle, std::string_view key, const std::vector<std::string>& arguments) {
    if (auto s = source()) {
        if (auto text = s->translate(bundle, key, arguments)) return *text;
    }
    return std::string(key);
}

void Translation::setSource(std::shared_ptr<const ISource> s) { source() = std::move(s); }

}  // namespace lumi
