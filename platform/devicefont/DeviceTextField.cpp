/*
 * Shows a string as one textured picture: the fonts rasterise it, the graphics context makes a
 * texture of the pixels, and an image child displays that. The constructor and both setters store
 * their values first and then run update(), which drops the old child before it tries to build a
 * new one. A failure therefore leaves no child, zero sizes and a reason in error_.
 */
#include "platform/devicefont/DeviceTextField.h"

#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Image.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

DeviceTextField::DeviceTextField(std::shared_ptr<GraphicsContext> graphics, std::shared_ptr<DeviceFonts> fonts,
                                 std::string text, DeviceTextFormat format)
    : graphics_(std::move(graphics)), fonts_(std::move(fonts)), text_(std::move(text)), format_(std::move(format)) {
    update();
}

void DeviceTextField::setText(std::string text) {
    // An equal string returns before the rasteriser runs, so setting the same text again does not
    // retry a failed one.
    if (text == text_) return;
    text_ = std::move(text);
    update();
}

void DeviceTextField::setFormat(DeviceTextFormat format) {
    if (format == format_) return;
    format_ = std::move(format);
    update();
}

void DeviceTextField::dispose() {
    image_.reset();
    DisplayObjectContainer::dispose();
}

void DeviceTextField::update() {
    if (image_) {
        removeChild(image_, Dispose::Yes);
        image_.reset();
    }
    textWidth_ = textHeight_ = 0;
    error_.clear();
    if (isDisposed()) return;
    auto graphics = graphics_.lock();
    if (!fonts_ || !graphics) {
        error_ = "no fonts or graphics context for a device text";
        return;
    }
    auto set = fonts_->rasterize(text_, format_);
    if (!set.ok()) {
        error_ = set.error.empty() ? "the text did not set" : set.error;
        return;
    }
    // An empty picture counts as success: no child, sizes of 0 and no error.
    if (set.value->empty()) return;
    auto texture = graphics->createTexture(*set.value);
    // The pixels go back into the same texture after a lost graphics context.
    texture->root()->setRestoreCallback([pixels = set.value](TextureRoot& root) { root.upload(*pixels); });
    image_ = std::make_shared<Image>(texture);
    textWidth_ = set.value->width();
    textHeight_ = set.value->height();
    addChild(image_);
}

}  // namespace lumi
