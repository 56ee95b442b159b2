#pragma once

namespace lumi::ui {

// How children or a label sit across the room they are given. Justify stretches them to it.
enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

}  // namespace lumi::ui
