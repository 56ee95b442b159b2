#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event/Connection.h"
#include "platform/texture/LoadResult.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/time/WallClockTimers.h"

namespace lumi {

class DeviceFonts;
class NativeTextField;
class DisplayObjectContainer;
class GraphicsContext;
class IReadableFolder;
class Image;
class ImageDecoder;
class Sprite;

// The native splash: a black cover of the landscape screen size on the native display list,
// above the game, with the application's "Splash.png" scaled to the screen width and centred,
// and a "Loading" text whose dots change every 250 ms of the wall clock (so they go on while
// rendering is stopped).
//
// The image decodes on a later frame. When it cannot be read or decoded the cover shows the
// loading text alone, and the problem goes to the debug log: the player still sees that the
// game is starting.
class Splash {
public:
    static constexpr std::string_view IMAGE_FILE = "Splash.png";
    static constexpr std::string_view COVER_NAME = "splashScreen";
    static constexpr std::string_view TEXT_NAME = "loadingText";
    static constexpr std::string_view LOADING = "Loading";
    static constexpr int64_t DOT_MS = 250;

    struct Environment {
        std::shared_ptr<DisplayObjectContainer> overlay;  // the native display list
        std::shared_ptr<GraphicsContext> graphics;         // the native display list's textures
        std::shared_ptr<ImageDecoder> decoder;
        std::shared_ptr<DeviceFonts> fonts;
        const IReadableFolder* applicationFolder = nullptr;
        WallClockTimers* timers = nullptr;
        int screenWidth = 0;   // the landscape screen size, in pixels
        int screenHeight = 0;
    };

    explicit Splash(Environment environment);
    ~Splash();
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    // Shows the splash; nothing when it is already shown.
    void show();
    // Takes it off the native display list and frees its image; nothing when none is shown.
    void remove();
    bool isShown() const { return cover_ != nullptr; }

    // The parts while shown (none otherwise, and before the image has decoded).
    const std::shared_ptr<Sprite>& cover() const { return cover_; }
    const std::shared_ptr<Image>& image() const { return image_; }
    const std::shared_ptr<NativeTextField>& loadingText() const { return text_; }

    // The next text of the dot cycle: one more dot, back to "Loading" after three.
    static std::string nextLoadingText(std::string_view text);

private:
    void imageDecoded(uint64_t generation, const LoadResult<PixelBuffer>& result);
    void addLoadingText();
    void tick();

    Environment env_;
    std::shared_ptr<Sprite> cover_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<NativeTextField> text_;
    Connection decoding_;
    WallClockTimers::Id timer_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace lumi
