#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumi {

// The orientation of the native stage and of the device, in the runtime's words: "default"
// and "upsideDown" (portrait), "rotatedLeft" and "rotatedRight" (landscape), "unknown",
// "faceUp" and "faceDown".
//
// A device changes the stage's orientation by itself when it is turned; every such change is
// first offered to the change filter, which may refuse it. A desktop window never turns, so
// there the orientations stay as set.
class StageOrientation {
public:
    using ChangeFilter = std::function<bool(std::string_view after)>;

    static constexpr std::string_view DEFAULT = "default";
    static constexpr std::string_view UPSIDE_DOWN = "upsideDown";
    static constexpr std::string_view ROTATED_LEFT = "rotatedLeft";
    static constexpr std::string_view ROTATED_RIGHT = "rotatedRight";
    static constexpr std::string_view UNKNOWN = "unknown";

    explicit StageOrientation(std::string orientation = std::string(ROTATED_LEFT))
        : stage_(orientation), device_(std::move(orientation)) {}

    const std::string& orientation() const { return stage_; }
    // Sets the stage's orientation directly (no filter: the application asked for it).
    void setOrientation(std::string_view orientation) { stage_ = orientation; }
    const std::string& deviceOrientation() const { return device_; }

    void setChangeFilter(ChangeFilter filter) { filter_ = std::move(filter); }
    // The device was turned: records the device's orientation and, unless the filter refuses,
    // turns the stage with it. Returns whether the stage turned.
    bool deviceTurned(std::string_view orientation) {
        device_ = orientation;
        if (filter_ && !filter_(orientation)) return false;
        stage_ = orientation;
        return true;
    }

private:
    std::string stage_;
    std::string device_;
    ChangeFilter filter_;
};

}  // namespace lumi
