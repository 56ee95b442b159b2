#pragma once

#include <memory>
#include <string>

#include "platform/texture/LoadResult.h"

namespace lumi {

class BitmapFontRegistry;
class GraphicsContext;
class Image;
class Sprite;
class Stage;
class TextureAtlas;

// The display demo's scene, also drawn by the renderer's golden-image test: quads and a
// gradient, a turned and tinted image, trimmed and rotated atlas regions, a nine-slice panel,
// reels masked by two windows, a batch of boxes, an additive glow and bitmap-font text, on a
// 320 x 180 stage.
class DemoScene {
public:
    static constexpr double WIDTH = 320;
    static constexpr double HEIGHT = 180;

    // Loads the atlas and font from `assetDir` (symbols.* and pixel_font.*) and builds the
    // scene on the stage.
    static LoadResult<DemoScene> build(Stage& stage, GraphicsContext& context, const std::string& assetDir);

    // Moves the scene on: the cherry turns, the reels roll.
    void advance(double seconds);
    const std::shared_ptr<BitmapFontRegistry>& fonts() const { return fonts_; }

private:
    std::shared_ptr<TextureAtlas> atlas_;
    std::shared_ptr<BitmapFontRegistry> fonts_;
    std::shared_ptr<Image> cherry_;
    std::shared_ptr<Sprite> reelStrip_;
    double time_ = 0;
};

}  // namespace lumi
