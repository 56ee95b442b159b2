/*
 * Puts a full-screen cover on the overlay and fills it as its picture arrives. show() adds the
 * black quad at once and hands the image bytes to the decoder; imageDecoded() later places the
 * picture and then the text. When the image cannot be had, the path goes straight to
 * addLoadingText(), which also starts the repeating tick(). remove() undoes all of this and may be
 * followed by another show(); generation_ tells one showing from the next.
 */
#include "core/app/Splash.h"

#include "platform/trace/DebugTrace.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/files/IReadableFolder.h"
#include "platform/image/ImageDecoder.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"

namespace lumi {

Splash::Splash(Environment environment) : env_(std::move(environment)) {}

Splash::~Splash() { remove(); }

std::string Splash::nextLoadingText(std::string_view text) {
    // "Loading" has 7 characters, so the limit is 9: texts of 7, 8 and 9 characters gain a dot,
    // and the 10 of "Loading..." start over.
    if (text.size() > LOADING.size() + 2) return std::string(LOADING);
    return std::string(text) + ".";
}

void Splash::show() {
    if (cover_ || !env_.overlay) return;
    const uint64_t generation = ++generation_;
    cover_ = std::make_shared<Sprite>();
    cover_->setName(std::string(COVER_NAME));
    cover_->addChild(std::make_shared<Quad>(env_.screenWidth > 0 ? env_.screenWidth : 1,
                                            env_.screenHeight > 0 ? env_.screenHeight : 1, 0x000000));
    env_.overlay->addChild(cover_);

    auto bytes = env_.applicationFolder ? env_.applicationFolder->readBytes(IMAGE_FILE)
                                        : FileResult<std::vector<uint8_t>>(FileError{FileError::Kind::NotFound, "no application folder"});
    if (!bytes.ok() || !env_.decoder) {
        DebugTrace::write("Splash image " + std::string(IMAGE_FILE) + " cannot be read: " +
                        (bytes.ok() ? std::string("no image decoder") : bytes.error().message));
        addLoadingText();
        return;
    }
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes.value()));
    // The callback carries the number of its own showing, so a result from showing 1 that arrives
    // during showing 2 is dropped by imageDecoded().
    decoding_ = env_.decoder->decode(shared, [this, generation](const LoadResult<PixelBuffer>& result) {
        imageDecoded(generation, result);
    });
}

void Splash::imageDecoded(uint64_t generation, const LoadResult<PixelBuffer>& result) {
    decoding_ = {};
    // An image decoded after its splash was removed shows nothing and adds no text.
    if (!cover_ || generation != generation_) return;
    auto graphics = env_.graphics;
    if (!result.ok() || !graphics) {
        DebugTrace::write("Splash image " + std::string(IMAGE_FILE) + " does not decode: " +
                        (result.ok() ? std::string("no graphics context") : result.error));
        addLoadingText();
        return;
    }
    const PixelBuffer& decoded = *result.value;
    image_ = std::make_shared<Image>(graphics->createTexture(decoded));
    // Fitting the width can cut the height: on a 1280x720 screen a 1024x768 image gets scale 1.25,
    // becomes 960 high and sits at y = -120. A decoded width of 0 keeps scale 1, which avoids
    // dividing by zero.
    const double scale = decoded.width() > 0 ? static_cast<double>(env_.screenWidth) / decoded.width() : 1.0;
    image_->setScale(scale);
    image_->setSmoothing(scale != 1.0);
    image_->setPosition((env_.screenWidth - decoded.width() * scale) / 2, (env_.screenHeight - decoded.height() * scale) / 2);
    cover_->addChild(image_);
    addLoadingText();
}

void Splash::addLoadingText() {
    // The text_ check also keeps a second repeating timer from being started, since timer_ can
    // hold only one.
    if (!cover_ || text_) return;
    CharFormat format;
    format.bold = true;
    format.size = 30;
    format.color = 0xFFFFFF;
    // The device's default font; a font that cannot be used is reported by the fonts.
    text_ = std::make_shared<NativeTextField>(env_.fonts);
    text_->setDefaultTextFormat(format);
    text_->setAutoSize(NativeTextField::AutoSize::Left);
    text_->setText(LOADING);
    text_->setName(std::string(TEXT_NAME));
    text_->setPosition(env_.screenWidth / 2.0 - 75, env_.screenHeight - 65);
    cover_->addChild(text_);
    // The first tick runs at once, so "Loading." is set before the timer's first call; without
    // timers the text stays there.
    tick();
    if (env_.timers) timer_ = env_.timers->repeat(DOT_MS, [this] { tick(); });
}

void Splash::tick() {
    if (!text_) return;
    text_->setText(nextLoadingText(text_->text()));
}

void Splash::remove() {
    decoding_.disconnect();
    if (env_.timers && timer_) env_.timers->cancel(timer_);
    timer_ = 0;
    if (!cover_) return;
    // The members are emptied before the cover leaves its parent, so isShown() is already false
    // while the cover is disposed of.
    auto cover = std::move(cover_);
    cover_.reset();
    image_.reset();
    text_.reset();
    cover->removeFromParent(Dispose::Yes);
}

}  // namespace lumi
