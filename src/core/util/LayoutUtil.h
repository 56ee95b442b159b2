#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/DeviceInfo.h"
#include "platform/geom/Point.h"

namespace lumi {

class Object;

// Layout helpers shared by screens and the resource code.
class LayoutUtil {
public:
    static constexpr std::string_view ORIENT_LANDSCAPE = "landscape";
    static constexpr std::string_view ORIENT_PORTRAIT = "portrait";

    // The screen's pixel resolution, as the runtime reports it; set by the native root.
    static const ScreenResolution& screenResolution() { return state().screen; }
    static void setScreenResolution(ScreenResolution resolution) { state().screen = resolution; }

    // The layout-variant prefix that the resource manager tries before plain names; unset
    // means no prefix, and nothing in the game sets one.
    static const std::optional<std::string>& layout() { return state().layout; }
    static void setLayout(std::optional<std::string> prefix) { state().layout = std::move(prefix); }

    // Writes the screen's resolution into the point: for "landscape" the larger side as x and
    // the smaller as y, for "portrait" the reverse; any other orientation leaves it as it is.
    static void getDeviceDimensions(Point& point, std::string_view orientation);

    // Replaces every token of the text, "{" + one or more letters, digits, "-" or "_" + "}",
    // by the context's value under the whole token (braces included) as text: a text as it
    // is, a number as its shortest decimal text, a flag as "true" or "false". A token the
    // context has no such value for stays as it is. An unset text gives unset; a text without
    // "{" comes back unchanged.
    static std::optional<std::string> contextSubstitution(const std::optional<std::string>& text, const Object& context);

private:
    struct State {
        ScreenResolution screen;
        std::optional<std::string> layout;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace lumi
