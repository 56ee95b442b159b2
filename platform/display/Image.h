#pragma once

#include <memory>
#include <optional>

#include "platform/display/Quad.h"

namespace lumi {

class Texture;

// A quad showing a texture, tinted by its colour (white shows the texture unchanged).
//
// A scale-9 grid (in the texture's points) keeps the corners at their size and stretches the
// edges and the centre; a tile grid repeats the texture in tiles of the grid's size, starting
// at the grid's offset. The quad keeps its size when the texture changes; readjustSize()
// takes the texture's.
class Image : public Quad {
public:
    // Throws lumi::Error without a texture.
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    void readjustSize();

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }
    const std::optional<Rectangle>& scale9Grid() const { return scale9Grid_; }
    void setScale9Grid(std::optional<Rectangle> grid) { scale9Grid_ = grid; }
    const std::optional<Rectangle>& tileGrid() const { return tileGrid_; }
    void setTileGrid(std::optional<Rectangle> grid) { tileGrid_ = grid; }

    void appendQuads(std::vector<QuadCorners>& out) const override;
    const Texture* quadTexture() const override { return texture_.get(); }
    bool quadSmoothing() const override { return smoothing_; }
    void dispose() override;

private:
    void appendPlain(std::vector<QuadCorners>& out, const QuadCorners& tint) const;
    void appendScale9(std::vector<QuadCorners>& out, const QuadCorners& tint) const;
    void appendTiles(std::vector<QuadCorners>& out, const QuadCorners& tint) const;
    // A cell of the output rectangle showing a rectangle of the texture's content.
    void appendCell(std::vector<QuadCorners>& out, const QuadCorners& tint, const Rectangle& cell,
                    const Rectangle& content) const;

    std::shared_ptr<Texture> texture_;
    bool smoothing_ = true;
    std::optional<Rectangle> scale9Grid_;
    std::optional<Rectangle> tileGrid_;
};

}  // namespace lumi
