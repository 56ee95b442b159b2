#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/layout/extensions/LayoutGroup.h"
#include "platform/event/Connection.h"

namespace lumi {

class DisplayObject;
class DisplayObjectContainer;
class VideoPokerSpec;

// The video poker machine's paytable, a layout element. Its parts, found whenever it is added
// to the stage: "Frame", holding "RuleLines" (one row container per paytable row, top row
// first), "Highlight" (the winning row's marker, hidden at start) and "ActiveBetBackground",
// whose children named "ActiveBet" mark the coin count in play (the first shown at start). A
// row holds at child 0 a container with the text label "Name", and from child 1 on one
// odometer per coin count.
class VideoPokerPaytable : public LayoutGroup {
public:
    VideoPokerPaytable();
    ~VideoPokerPaytable() override;

    // Shows only the marker of that coin count; none for a count outside 1 to the markers.
    void setActiveBetLine(int32_t coins);
    // Each row of the spec fills one row container in order: its name and, per coin count,
    // the prize times the line bet. The row containers left unfilled are removed and
    // disposed, so that the table keeps as many rows as the spec has (at most the layout's).
    void setPaytable(const std::shared_ptr<VideoPokerSpec>& spec, double lineBet);
    // Moves the highlight onto the row and shows it; a row outside those present is ignored.
    void setHighlightIndex(int32_t row);
    void hideHighlight();

    void resolveParts();
    const std::shared_ptr<DisplayObjectContainer>& frame() const { return frame_; }
    const std::shared_ptr<DisplayObjectContainer>& ruleLines() const { return ruleLines_; }
    const std::shared_ptr<DisplayObject>& highlight() const { return highlight_; }
    const std::vector<std::shared_ptr<DisplayObject>>& activeBetMarkers() const { return markers_; }
    // The row containers present now.
    std::vector<std::shared_ptr<DisplayObjectContainer>> rows() const;

private:
    std::shared_ptr<DisplayObjectContainer> frame_;
    std::shared_ptr<DisplayObjectContainer> ruleLines_;
    std::shared_ptr<DisplayObject> highlight_;
    std::vector<std::shared_ptr<DisplayObject>> markers_;
    Connection added_;
};

}  // namespace lumi
