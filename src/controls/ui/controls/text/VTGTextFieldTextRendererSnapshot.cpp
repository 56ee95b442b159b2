// The snapshot of the gradient text renderer: the kit's tiles, each drawn layer by layer, and
// their textures made in the runtime's texture memory.
#include <memory>

#include "controls/ui/controls/support/Gradient.h"
#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "core/util/GraphicsUtil.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/FilterChain.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// The static lives inside the function, so it exists from the first call on, whatever order the
// program's other statics are set up in. The pointer is weak: the renderers do not keep the
// graphics context alive, and once it is gone they work as if none had been given.
std::weak_ptr<GraphicsContext>& textureMemory() {
    static std::weak_ptr<GraphicsContext> graphics;
    return graphics;
}

// The runtime's blend mode names this display list can draw; any other draws normally.
BlendMode blendModeNamed(const std::string& name) {
    if (name == "add") return BlendMode::Add;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "none") return BlendMode::None;
    return BlendMode::Normal;
}

}  // namespace

// One setting for all renderers of this class. It is read when a tile texture is made, so textures
// that exist already keep the memory they came from.
void VTGTextFieldTextRenderer::setTextureMemory(std::weak_ptr<GraphicsContext> graphics) {
    textureMemory() = std::move(graphics);
}

// The filters are cleared after the kit's refresh because drawTile, when there are no layers,
// leaves the native filters on the field.
void VTGTextFieldTextRenderer::refreshSnapshot() {
    TextFieldTextRenderer::refreshSnapshot();
    field_->setFilters({});
    if (!lowMemory_) return;
    // The error is copied and the member emptied before the check, since the check can throw. Were
    // it still stored then, the next refresh would raise the same old failure again.
    const Error exhausted = *lowMemory_;
    lowMemory_.reset();
    GraphicsUtil::lowMemoryCheck(exhausted);
}

void VTGTextFieldTextRenderer::drawTile(BitmapData& tile, const Matrix& matrix) {
    if (layers_.empty()) {
        field_->setFilters(nativeFilters());
        tile.draw(static_cast<const IBitmapDrawable&>(*field_), matrix);
        return;
    }
    // List order is painting order, later layers over earlier ones. With gradient, colour,
    // gradient, the layers 0 and 2 are drawn and layer 1 is passed over, as it has no gradient and
    // is not the last.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const FilterGradientFilter& layer = layers_[i];
        if (layer.gradient) {
            drawGradientLayer(tile, matrix, layer);
        } else if (i + 1 == layers_.size()) {
            drawColorLayer(tile, matrix, layer);
        }
    }
}

void VTGTextFieldTextRenderer::drawGradientLayer(BitmapData& tile, const Matrix& matrix, const FilterGradientFilter& layer) {
    NativeTextField& f = *field_;
    const double width = f.boxWidth(), height = f.boxHeight();
    // Written as negated comparisons so that a NaN size is turned away together with zero and
    // negative ones.
    if (!(width > 0) || !(height > 0)) return;
    std::string problem;
    std::shared_ptr<Shape> box = layer.gradient->createGradientBox(width, height, &problem);
    // A gradient that yields no box costs only this layer: the loop in drawTile goes on with the
    // next one, and the field has not been touched yet.
    if (!box) {
        reportOnce(reportedGradient_, "Gradient text layer skipped", problem);
        return;
    }
    // These filters go on the field itself, so they change the shape of the mask: a blur here
    // softens the edge of the gradient text.
    if (!layer.beforeFilters.empty()) {
        f.setFilters(layer.beforeFilters);
    } else if (!f.embedFonts()) {
        f.setFilters({invisibleGlow()});
    }
    // The text's alpha, filters included, masks the box. Embedded fonts have no outlines of
    // their own here, so the field masks by its alpha in every case.
    box->setCacheAsBitmap(true);
    f.setCacheAsBitmap(true);
    box->setMask(field_);
    auto layerSprite = std::make_shared<Sprite>();
    layerSprite->addChild(box);
    // Set on the sprite around the masked box, so these filters work on the finished gradient text
    // and not on the bare box or the field.
    if (!layer.afterFilters.empty()) layerSprite->setFilter(std::make_shared<FilterChain>(layer.afterFilters));
    tile.draw(static_cast<const DisplayObject&>(*layerSprite), matrix);
    // The field outlives this call and is drawn again for the next layer or tile, so its part as a
    // mask, its bitmap caching and its filters are all taken back.
    layerSprite->removeChild(box);
    box->setMask(nullptr);
    box->setCacheAsBitmap(false);
    f.setCacheAsBitmap(false);
    f.setFilters({});
}

void VTGTextFieldTextRenderer::drawColorLayer(BitmapData& tile, const Matrix& matrix, const FilterGradientFilter& layer) {
    NativeTextField& f = *field_;
    // The field takes one list: the filters before the fill if there are any, else those after it.
    f.setFilters(layer.beforeFilters.empty() ? layer.afterFilters : layer.beforeFilters);
    // The mask keeps the low 24 bits, so 0xFF336699 becomes 0x336699; transparency comes from the
    // layer's alpha in the draw call.
    if (layer.hasColor()) f.setColor(layer.color() & 0xFFFFFF);
    tile.draw(static_cast<const IBitmapDrawable&>(f), matrix, layer.alpha, blendModeNamed(layer.blendMode));
    f.setFilters({});
}

GraphicsResult<Texture> VTGTextFieldTextRenderer::createTileTexture(const PixelBuffer& pixels, double scale) {
    // The locked pointer holds the context for the whole call, so it cannot go away between making
    // the root and the upload.
    const std::shared_ptr<GraphicsContext> graphics = textureMemory().lock();
    if (!graphics) return TextFieldTextRenderer::createTileTexture(pixels, scale);
    GraphicsContext::Creation made = graphics->tryCreateRoot(pixels.width(), pixels.height(), scale);
    // The failure is returned as a value with its error id, the number by which tileTextureFailed
    // tells exhausted memory from other failures.
    if (!made.ok()) return GraphicsResult<Texture>::failure(made.errorId, made.error);
    made.root->upload(pixels);
    return {std::make_shared<Texture>(made.root), 0, {}};
}

void VTGTextFieldTextRenderer::tileTextureFailed(int errorId, const std::string& message) {
    // Several tiles of one refresh may run out of memory. The first message is kept and later ones
    // are dropped, so refreshSnapshot raises a single error.
    if (errorId == GraphicsContext::RESOURCE_LIMIT_ERROR) {
        // Raised once the redraw is complete, so that the renderer is left in order.
        if (!lowMemory_) lowMemory_.emplace(message, errorId);
        return;
    }
    // The flag is separate from the one for gradients, so a skipped gradient layer does not
    // silence the first texture failure.
    reportOnce(reportedTileFailure_, "Text snapshot texture failed", message + " (error " + std::to_string(errorId) + ")");
}

}  // namespace lumi
