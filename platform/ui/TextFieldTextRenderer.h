#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/devicefont/NativeTextFormat.h"
#include "platform/geom/Matrix.h"
#include "platform/graphics/GraphicsResult.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/ui/TextRenderer.h"
#include "platform/value/Value.h"

namespace lumi {
class BitmapData;
class BitmapFilter;
class DeviceFonts;
class Texture;
class Image;
class NativeTextField;
}  // namespace lumi

namespace lumi::ui {

// Draws its text with a native text field (device fonts) into a snapshot of textures.
//
// Its draw step runs four overridable steps in this order: commit (the field takes the
// renderer's settings, format and text), measure (the size the text takes, within the
// minimum and maximum sizes), layout (the renderer takes that size) and the snapshot. The
// snapshot is the renderer's size in pixels (points times the content scale factor, and times
// the renderer's scale on the stage when updateSnapshotOnScaleChange is on), cut into tiles of
// at most the maximum texture dimension, column by column from the left, each column from the
// top; the first tile is the main snapshot image, the others the extra images. A redraw of the
// same size uploads into the same textures; a size change makes new ones. A snapshot of width
// or height 0 draws nothing and keeps the images. A tile whose texture cannot be made is left
// without an image (its old one goes), and the failure is handed to tileTextureFailed.
//
// The format: the disabled one while the state context is disabled (when given), else the
// text format, else one made from the font styles; the font then falls back to the device
// fonts' default. With isHTML the text is read as the native field's HTML subset.
class TextFieldTextRenderer : public TextRenderer {
public:
    TextFieldTextRenderer();
    ~TextFieldTextRenderer() override;

    // Settings shared by every such renderer: the largest texture side (default 2048) and the
    // viewport's pixels per stage point (1 unless set).
    static int& maximumTextureDimension();
    static double& contentScaleFactor();

    bool isHTML() const { return isHTML_; }
    virtual void setIsHTML(bool on);
    const std::optional<CharFormat>& textFormat() const { return textFormat_; }
    void setTextFormat(std::optional<CharFormat> format);
    const std::optional<CharFormat>& disabledTextFormat() const { return disabledTextFormat_; }
    void setDisabledTextFormat(std::optional<CharFormat> format);
    const std::shared_ptr<DeviceFonts>& fonts() const { return fonts_; }
    void setFonts(std::shared_ptr<DeviceFonts> fonts);

    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool on) { set(embedFonts_, on); }
    bool background() const { return background_; }
    void setBackground(bool on) { set(background_, on); }
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t rgb) { set(backgroundColor_, rgb); }
    bool border() const { return border_; }
    void setBorder(bool on) { set(border_, on); }
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t rgb) { set(borderColor_, rgb); }
    bool condenseWhite() const { return condenseWhite_; }
    void setCondenseWhite(bool on) { set(condenseWhite_, on); }
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool on) { set(displayAsPassword_, on); }
    const std::string& antiAliasType() const { return antiAliasType_; }
    void setAntiAliasType(std::string v) { set(antiAliasType_, std::move(v)); }
    const std::string& gridFitType() const { return gridFitType_; }
    void setGridFitType(std::string v) { set(gridFitType_, std::move(v)); }
    double sharpness() const { return sharpness_; }
    void setSharpness(double v) { set(sharpness_, v); }
    double thickness() const { return thickness_; }
    void setThickness(double v) { set(thickness_, v); }
    const Value& styleSheet() const { return styleSheet_; }
    void setStyleSheet(Value v);
    // The bitmap filters the text is drawn with.
    const std::vector<std::shared_ptr<BitmapFilter>>& nativeFilters() const { return nativeFilters_; }
    virtual void setNativeFilters(std::vector<std::shared_ptr<BitmapFilter>> filters);
    bool updateSnapshotOnScaleChange() const { return updateOnScale_; }
    void setUpdateSnapshotOnScaleChange(bool on) { set(updateOnScale_, on); }

    NativeTextField& textField() { return *field_; }
    Point measureText() override;
    double baseline() override;
    int numLines() override;

    // What the snapshot step reads and writes.
    int snapshotWidth() const { return snapshotWidth_; }
    int snapshotHeight() const { return snapshotHeight_; }
    const std::shared_ptr<Image>& textSnapshot() const { return snapshot_; }
    const std::vector<std::shared_ptr<Image>>& textSnapshots() const { return extraSnapshots_; }
    bool needsNewTexture() const { return needsNewTexture_; }

    void dispose() override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;
    virtual void commit();
    virtual Point measure();
    virtual void layout(const Point& size);
    // The measuring's two ends: the field sizing itself from its left (at the renderer's width
    // when given, with the renderer's wrapping) and the size it takes within the renderer's
    // limits; then the field set to a size, no longer sizing itself.
    Point fitField();
    void fixField(const Point& size);
    virtual void refreshSnapshot();
    // A transparent bitmap of a tile's size, reused while the size allows.
    virtual PixelBuffer& tileBuffer(int width, int height);
    // Draws the text into a tile's bitmap, the matrix placing the field (the tile's offset
    // taken off): the field with its filters.
    virtual void drawTile(BitmapData& tile, const Matrix& matrix);
    // A new texture holding a tile's pixels, at `scale` pixels a point, or the failure.
    virtual GraphicsResult<Texture> createTileTexture(const PixelBuffer& pixels, double scale);
    // A tile's texture could not be made; the tile was left without an image.
    virtual void tileTextureFailed(int errorId, const std::string& message);
    // The format that applies now.
    CharFormat currentFormat() const;

    std::shared_ptr<NativeTextField> field_;
    bool needsNewTexture_ = false;
    int snapshotWidth_ = 0;
    int snapshotHeight_ = 0;
    std::shared_ptr<Image> snapshot_;
    std::vector<std::shared_ptr<Image>> extraSnapshots_;

private:
    template <typename T>
    void set(T& field, T value) {
        if (refusesWrites() || field == value) return;
        field = std::move(value);
        invalidate(Invalidation::STYLES);
    }
    void setTileImage(std::size_t index, const PixelBuffer& pixels, double x, double y);

    bool isHTML_ = false;
    std::optional<CharFormat> textFormat_;
    std::optional<CharFormat> disabledTextFormat_;
    std::shared_ptr<DeviceFonts> fonts_;
    bool embedFonts_ = false;
    bool background_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    uint32_t borderColor_ = 0x000000;
    bool condenseWhite_ = false;
    bool displayAsPassword_ = false;
    std::string antiAliasType_ = "advanced";
    std::string gridFitType_ = "pixel";
    double sharpness_ = 0;
    double thickness_ = 0;
    Value styleSheet_;
    std::vector<std::shared_ptr<BitmapFilter>> nativeFilters_;
    bool updateOnScale_ = false;
    PixelBuffer tile_;
};

}  // namespace lumi::ui
