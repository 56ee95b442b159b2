#pragma once

#include "platform/ui/Layout.h"

namespace lumi::ui {

// Places each child by its AnchorLayoutData (children without it keep their positions):
// stretched between two anchored edges, at a distance from one edge, centred with an offset,
// sized by a percentage of the container. A child anchored to a sibling is placed after that
// sibling; anchors that form a cycle are reported once and measured from the container.
// Without an explicit size the container measures the room its children need (edges and
// offsets included).
class AnchorLayout : public Layout {
public:
    LayoutResult layout(const std::vector<DisplayObject*>& items, const ViewPortBounds& bounds) override;
};

}  // namespace lumi::ui
