#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/IColorable.h"
#include "platform/display/Painter.h"

namespace lumi {

class Texture;

// A rectangle of colour from (0, 0) to (width, height) in its own space. Each corner has its
// own colour and alpha, so a quad can also show a gradient.
class Quad : public DisplayObject, public IColorable {
public:
    Quad(double width, double height, uint32_t color = 0xFFFFFF);

    // The rectangle's own size, before scaling (width() and height() are the scaled bounds).
    double rectWidth() const { return rectWidth_; }
    double rectHeight() const { return rectHeight_; }
    void setSize(double width, double height);

    // 0xRRGGBB; color() is the top-left corner's, and setting it colours every corner.
    uint32_t color() const override { return colors_[0]; }
    void setColor(uint32_t rgb) override { colors_.fill(rgb & 0xFFFFFF); }
    // Corners 0 to 3: top left, top right, bottom left, bottom right.
    uint32_t vertexColor(int corner) const { return colors_[index(corner)]; }
    void setVertexColor(int corner, uint32_t rgb) { colors_[index(corner)] = rgb & 0xFFFFFF; }
    double vertexAlpha(int corner) const { return alphas_[index(corner)]; }
    void setVertexAlpha(int corner, double alpha);

    // The geometry in local space: one quad, or several (a nine-slice image).
    virtual void appendQuads(std::vector<QuadCorners>& out) const;
    virtual const Texture* quadTexture() const { return nullptr; }
    virtual bool quadSmoothing() const { return true; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const override;

private:
    static std::size_t index(int corner);

    double rectWidth_;
    double rectHeight_;
    std::array<uint32_t, 4> colors_;
    std::array<double, 4> alphas_{1, 1, 1, 1};
    mutable std::vector<QuadCorners> scratch_;
};

}  // namespace lumi
