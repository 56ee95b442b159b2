#pragma once

namespace lumi::ui {

// Which way a bar, an indicator or a row of symbols runs.
enum class Direction { Horizontal, Vertical };

}  // namespace lumi::ui
