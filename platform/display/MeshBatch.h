#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"

namespace lumi {

class Quad;
class Texture;

// Many tinted copies of quads and images in one object and one draw call: a layer of boxes
// behind the reels, a row of identical symbols. All copies share one texture (or none).
class MeshBatch : public DisplayObject {
public:
    MeshBatch() = default;

    // Adds the quad's geometry as it is placed by `transform` (the quad's own transformation
    // when none is given), with its alpha multiplied by `alpha`. Throws lumi::Error when the
    // quad shows another texture than the batch's.
    void addQuad(const Quad& quad, const Matrix* transform = nullptr, double alpha = 1);
    // A plain rectangle of colour (only while the batch has no texture).
    void addRect(const Rectangle& rect, uint32_t color, double alpha = 1, const Matrix& transform = {});
    void clear();
    int numQuads() const { return static_cast<int>(quads_.size()); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void dispose() override;

private:
    void adoptTexture(const Quad& quad);

    std::vector<QuadCorners> quads_;
    std::shared_ptr<Texture> texture_;
    bool smoothing_ = true;
};

}  // namespace lumi
