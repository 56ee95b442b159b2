/*
 * Builds a small fixed scene from many kinds of display object and keeps the handles needed to
 * animate it. build() loads two textures and two XML descriptors, turns them into an atlas and a
 * font, and only then adds one root sprite to the stage, so a failed load leaves the stage as it
 * was. Children are added back to front. advance() then moves just two of them, the cherry and the
 * reel strip, from one running time.
 */
#include "tools/displaydemo/DemoScene.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/display/GradientQuad.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/image/ImageCodec.h"
#include "platform/text/TextField.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"

namespace lumi {

namespace {

// Returns false only if the file cannot be opened; an empty file gives true and an empty vector.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Reading and decoding failures both carry the path in their message, since build() passes the
// text on unchanged.
LoadResult<Texture> loadTexture(GraphicsContext& context, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return LoadResult<Texture>::failure("Cannot read " + path);
    auto decoded = ImageCodec::decode(bytes);
    if (!decoded.ok()) return LoadResult<Texture>::failure(path + ": " + decoded.error);
    return {context.createTexture(*decoded.value), {}};
}

std::shared_ptr<TextField> label(const std::shared_ptr<BitmapFontRegistry>& fonts, const std::string& text, double w,
                                 double h, uint32_t color, HAlign align = HAlign::Center) {
    TextFormat f;
    // Must equal the name build() registers in the font registry.
    f.font = "PixelFont";
    f.color = color;
    f.hAlign = align;
    return std::make_shared<TextField>(fonts, w, h, text, f);
}

}  // namespace

LoadResult<DemoScene> DemoScene::build(Stage& stage, GraphicsContext& context, const std::string& dir) {
    auto atlasTexture = loadTexture(context, dir + "/symbols.png");
    if (!atlasTexture.ok()) return LoadResult<DemoScene>::failure(atlasTexture.error);
    auto fontTexture = loadTexture(context, dir + "/pixel_font.png");
    if (!fontTexture.ok()) return LoadResult<DemoScene>::failure(fontTexture.error);
    std::vector<uint8_t> atlasXml, fontXml;
    if (!readFile(dir + "/symbols.xml", atlasXml) || !readFile(dir + "/pixel_font.xml", fontXml)) {
        return LoadResult<DemoScene>::failure("Cannot read the descriptors in " + dir);
    }
    // The descriptor bytes are handed over with their length because the vector holds no
    // terminating zero.
    auto atlas = TextureAtlas::fromXml(atlasTexture.value, {reinterpret_cast<const char*>(atlasXml.data()), atlasXml.size()});
    if (!atlas.ok()) return LoadResult<DemoScene>::failure(atlas.error);
    auto font = BitmapFont::fromXml(fontTexture.value, {reinterpret_cast<const char*>(fontXml.data()), fontXml.size()});
    if (!font.ok()) return LoadResult<DemoScene>::failure(font.error);

    auto scene = std::make_shared<DemoScene>();
    scene->atlas_ = atlas.value;
    scene->fonts_ = std::make_shared<BitmapFontRegistry>();
    scene->fonts_->add("PixelFont", font.value);
    const TextureAtlas& a = *scene->atlas_;

    auto root = std::make_shared<Sprite>();
    root->setName("demo");
    stage.addChild(root);
    root->addChild(std::make_shared<GradientQuad>(WIDTH, HEIGHT, 0x203070, 0x080818));

    // Plain quads, one half transparent over its neighbours.
    const uint32_t colours[3] = {0xE04040, 0x40C060, 0x4060E0};
    // Squares 24 wide step by 20, so neighbours overlap by 4 pixels across.
    for (int i = 0; i < 3; ++i) {
        auto q = std::make_shared<Quad>(24, 24, colours[i]);
        q->setPosition(10 + i * 20, 10 + i * 6);
        if (i == 1) q->setAlpha(0.5);
        root->addChild(q);
    }

    // A batch of boxes behind the reels, one draw call.
    auto boxes = std::make_shared<MeshBatch>();
    // Boxes start at x = 128, 164 and 200. The first gem column starts at 130 + 2 = 132 and is 16
    // * 1.5 = 24 wide, which leaves 4 pixels of box on either side.
    for (int col = 0; col < 3; ++col) boxes->addRect({128.0 + col * 36, 26, 32, 78}, 0x101020, 0.8);
    root->addChild(boxes);

    // Reels: a strip of gems masked by two windows (the middle column stays hidden).
    auto reels = std::make_shared<Sprite>();
    reels->setPosition(130, 28);
    auto strip = std::make_shared<Sprite>();
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 6; ++row) {
            auto gem = std::make_shared<Image>(a.getTexture((row + col) % 2 ? "gem_1" : "gem_0"));
            gem->setScale(1.5);
            gem->setPosition(col * 36 + 2, row * 26 - 20);
            strip->addChild(gem);
        }
    }
    reels->addChild(strip);
    auto windows = std::make_shared<Shape>();
    // Columns span x = 2 to 26, 38 to 62 and 74 to 98; the windows cover 0 to 28 and 72 to 100.
    // The mask sits on reels rather than on strip, so it stays put while advance() moves the
    // strip.
    windows->drawRect(0, 0, 28, 74);
    windows->drawRect(72, 0, 28, 74);
    reels->setMask(windows);
    root->addChild(reels);
    scene->reelStrip_ = strip;

    // A turned, tinted cherry turning about its centre.
    auto cherry = std::make_shared<Image>(a.getTexture("cherry"));
    // (12, 12) is the middle of the 24 x 24 cherry, so position and rotation both refer to its
    // centre.
    cherry->setPivot(12, 12);
    cherry->setScale(2);
    cherry->setPosition(60, 90);
    cherry->setRotation(std::numbers::pi / 6);
    cherry->setColor(0xFFE0A0);
    root->addChild(cherry);
    scene->cherry_ = cherry;

    // A trimmed region, a rotated one and a mirrored copy.
    auto bell = std::make_shared<Image>(a.getTexture("bell"));
    bell->setPosition(20, 120);
    root->addChild(bell);
    auto bar = std::make_shared<Image>(a.getTexture("bar"));
    bar->setPosition(52, 124);
    root->addChild(bar);
    auto mirrored = std::make_shared<Image>(a.getTexture("bell"));
    mirrored->setPosition(108, 120);
    // Flips about the left edge, so a 24-wide bell at x = 108 covers 84 to 108.
    mirrored->setScaleX(-1);
    root->addChild(mirrored);

    // A nine-slice panel with a label.
    auto panel = std::make_shared<Image>(a.getTexture("panel"));
    // The 24 x 24 picture is cut into 6-pixel corners around a 12 x 12 centre. At 76 x 44 the
    // corners keep their size and the centre grows to 64 x 32.
    panel->setScale9Grid(Rectangle{6, 6, 12, 12});
    panel->setSize(76, 44);
    panel->setPosition(238, 40);
    root->addChild(panel);
    auto bet = label(scene->fonts_, "BET 50", 76, 44, 0x102040);
    bet->setPosition(238, 40);
    root->addChild(bet);

    // An additive glow.
    auto glow = std::make_shared<Quad>(60, 20, 0x806020);
    glow->setBlendMode(BlendMode::Add);
    glow->setPosition(250, 100);
    root->addChild(glow);

    auto title = label(scene->fonts_, "LUMIVANE WIN 777!", WIDTH - 20, 24, 0xFFD040);
    title->setPosition(10, 150);
    root->addChild(title);
    // Holds the pairs AV, VA and TA, which the generated font kerns, so the text shows whether
    // kerning is applied.
    auto kerned = label(scene->fonts_, "AVATAR", 120, 20, 0xFFFFFF, HAlign::Left);
    kerned->setPosition(180, 126);
    root->addChild(kerned);

    return {scene, {}};
}

void DemoScene::advance(double seconds) {
    time_ += seconds;
    // Computed from the total time, so time 0 gives the angle set by build().
    if (cherry_) cherry_->setRotation(std::numbers::pi / 6 + time_ * 2);
    // The remainder keeps y below 52, two row steps of 26: at 1.5 s, 60 becomes 8.
    if (reelStrip_) reelStrip_->setY(std::fmod(time_ * 40, 52));
}

}  // namespace lumi
