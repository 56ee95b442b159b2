#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ui/controls/support/FilterGradientFilter.h"
#include "platform/error/Error.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi {

class GlowFilter;
class GraphicsContext;

// The device-font text renderer for labels whose text needs effects a plain text cannot carry:
// gradient fills, filters before or after a fill, a recoloured top layer, shrinking to fit and
// a fake condensed spacing for condensed device fonts.
//
// Filter list (setNativeFilterList): bitmap filters and layer entries (FilterGradientFilter).
// With at least one layer entry it becomes layers and the kit's own filter list is empty; each
// tile draws the layers in order: a gradient layer fills the text (its alpha, filters included)
// with the gradient; a colour layer is drawn only when it is the last, the whole text in its
// colour (when set), at its alpha and blend mode. Without layer entries the list is the kit's.
//
// Commit: styles are passed to the field only when they changed, and the format and text when
// the data or the styles changed; so a shrunk text stays shrunk until then. A device font whose
// name holds "Condensed" or "Narrow" (fonts not embedded) gets a letter spacing of its size
// divided by FAKE_CONDENSED_RATIO.
//
// Measuring: a single line wider than the renderer shrinks (at most 10 passes, never below
// minSize) and takes the height it then has; a wrapped text taller than a given height shrinks
// by factors 0.95, 0.90 ... 0.30 (at most 14 passes).
//
// Tiles: textures are made in the texture memory given with setTextureMemory (else outside any
// budget). The exhausted texture memory (3691) leaves the tile empty and then goes to
// GraphicsUtil::lowMemoryCheck (thrown on while downsampling is off); any other failure is
// reported as a client error once per renderer and leaves the tile without an image.
class VTGTextFieldTextRenderer : public ui::TextFieldTextRenderer {
public:
    static constexpr double FAKE_CONDENSED_RATIO = -16;
    static constexpr double DEFAULT_MIN_SIZE = 6;
    static constexpr int MAX_SHRINK_PASSES = 10;
    static constexpr int MAX_WRAPPED_SHRINK_PASSES = 14;

    VTGTextFieldTextRenderer();
    ~VTGTextFieldTextRenderer() override;

    const std::vector<FilterGradientFilter::Entry>& nativeFilterList() const { return filterList_; }
    void setNativeFilterList(std::vector<FilterGradientFilter::Entry> entries);
    // Bitmap filters only: no layers.
    void setNativeFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) override;
    const std::vector<FilterGradientFilter>& layers() const { return layers_; }

    NativeTextField& getTextField() { return *field_; }
    const std::string& smoothing() const { return smoothing_; }
    void setSmoothing(std::string smoothing);
    double minSize() const { return minSize_; }
    void setMinSize(double size);
    bool isCondensed() const { return condensed_; }
    // How many shrinking passes the last measuring ran.
    int shrinkPasses() const { return shrinkPasses_; }

    // The texture memory tile textures are made in (none: outside any budget).
    static void setTextureMemory(std::weak_ptr<GraphicsContext> graphics);

    // Shared by every such renderer: the glow that makes a device-font text mask by its alpha.
    static const std::shared_ptr<GlowFilter>& invisibleGlow();

protected:
    void commit() override;
    Point measure() override;
    void refreshSnapshot() override;
    void drawTile(BitmapData& tile, const Matrix& matrix) override;
    GraphicsResult<Texture> createTileTexture(const PixelBuffer& pixels, double scale) override;
    void tileTextureFailed(int errorId, const std::string& message) override;

private:
    bool hasFormat() const;
    void applySize(double size, double unshrunkSize);
    void drawGradientLayer(BitmapData& tile, const Matrix& matrix, const FilterGradientFilter& layer);
    void drawColorLayer(BitmapData& tile, const Matrix& matrix, const FilterGradientFilter& layer);
    void reportOnce(bool& reported, const std::string& name, const std::string& message);

    std::vector<FilterGradientFilter::Entry> filterList_;
    std::vector<FilterGradientFilter> layers_;
    std::string smoothing_ = "none";
    double minSize_ = DEFAULT_MIN_SIZE;
    bool condensed_ = false;
    int shrinkPasses_ = 0;
    bool reportedTileFailure_ = false;
    bool reportedGradient_ = false;
    std::optional<Error> lowMemory_;
};

}  // namespace lumi
