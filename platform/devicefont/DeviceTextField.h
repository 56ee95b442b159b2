#pragma once

#include <memory>
#include <string>

#include "platform/devicefont/DeviceTextFormat.h"
#include "platform/display/DisplayObjectContainer.h"

namespace lumi {

class DeviceFonts;
class GraphicsContext;
class Image;

// A line of text set in a device font (TrueType) rather than a bitmap font, for texts that
// must show before any game asset has loaded. It is sized to its text from the left: its top
// left stays where it is placed and its size is that of the set text. The text is set again
// whenever it or its format changes.
//
// A font that cannot be used is reported by error() and the field shows nothing.
class DeviceTextField : public DisplayObjectContainer {
public:
    DeviceTextField(std::shared_ptr<GraphicsContext> graphics, std::shared_ptr<DeviceFonts> fonts,
                    std::string text = {}, DeviceTextFormat format = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const DeviceTextFormat& format() const { return format_; }
    void setFormat(DeviceTextFormat format);

    // The size of the set text in pixels; 0 for an empty text.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    // Empty while the text sets.
    const std::string& error() const { return error_; }

    void dispose() override;

private:
    void update();

    std::weak_ptr<GraphicsContext> graphics_;
    std::shared_ptr<DeviceFonts> fonts_;
    std::string text_;
    DeviceTextFormat format_;
    std::shared_ptr<Image> image_;
    double textWidth_ = 0;
    double textHeight_ = 0;
    std::string error_;
};

}  // namespace lumi
