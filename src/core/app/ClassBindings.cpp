/*
 * Keeps bindings in a list searched from the front, where each source name appears once.
 */
#include "core/app/ClassBindings.h"

namespace lumi {

void ClassBindings::bind(std::string from, std::string to, std::function<void(Injector&)> apply) {
    for (auto& b : bindings_) {
        if (b.from == from) {
            // Replacing in place keeps the entry's original position, and so its turn in applyTo.
            b.to = std::move(to);
            b.apply = std::move(apply);
            return;
        }
    }
    bindings_.push_back({std::move(from), std::move(to), std::move(apply)});
}

std::optional<std::string> ClassBindings::find(std::string_view from) const {
    for (const auto& b : bindings_) {
        if (b.from == from) return b.to;
    }
    return std::nullopt;
}

void ClassBindings::applyTo(Injector& injector) const {
    for (const auto& b : bindings_) {
        // A binding without a step serves find alone.
        if (b.apply) b.apply(injector);
    }
}

}  // namespace lumi
