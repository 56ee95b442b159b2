/*
 * Stores a default text style with optional disabled, selected and per-state styles, and picks one
 * whole style on request; fields of different styles are not merged.
 */
#include "platform/ui/FontStylesSet.h"

namespace lumi::ui {

void FontStylesSet::setFormat(TextStyle style) {
    format_ = std::move(style);
    changed();
}

void FontStylesSet::setDisabledFormat(std::optional<TextStyle> style) {
    disabled_ = std::move(style);
    changed();
}

void FontStylesSet::setSelectedFormat(std::optional<TextStyle> style) {
    selected_ = std::move(style);
    changed();
}

// Passing no style removes the state's entry, so resolve() falls through to the other styles
// again.
void FontStylesSet::setFormatForState(std::string_view state, std::optional<TextStyle> style) {
    if (style) {
        states_[std::string(state)] = std::move(*style);
    } else {
        states_.erase(std::string(state));
    }
    changed();
}

std::optional<TextStyle> FontStylesSet::formatForState(std::string_view state) const {
    auto it = states_.find(state);
    if (it == states_.end()) return std::nullopt;
    return it->second;
}

TextStyle FontStylesSet::resolve(std::string_view state, bool enabled, bool selected) const {
    // The state's own style wins before the flags are looked at, even when enabled is false.
    if (auto own = formatForState(state)) return *own;
    if (!enabled && disabled_) return *disabled_;
    if (selected && selected_) return *selected_;
    return format_;
}

}  // namespace lumi::ui
