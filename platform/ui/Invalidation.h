#pragma once

#include <string_view>

namespace lumi::ui {

// The parts of a control that a change marks invalid; a control's draw step asks which are.
// Any other text is a flag too (a renderer invalidated with the flags a label passes on).
namespace Invalidation {
inline constexpr std::string_view ALL = "all";
inline constexpr std::string_view SIZE = "size";
inline constexpr std::string_view STYLES = "styles";
inline constexpr std::string_view DATA = "data";
inline constexpr std::string_view STATE = "state";
inline constexpr std::string_view LAYOUT = "layout";
inline constexpr std::string_view SKIN = "skin";
inline constexpr std::string_view SELECTED = "selected";
inline constexpr std::string_view FOCUS = "focus";
}  // namespace Invalidation

}  // namespace lumi::ui
