#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/RectangleUnion.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace lumi {

class AlphaMaskDrawer;
class DisplayObject;
class Texture;
class TextureRoot;

// One vertex as a renderer consumes it: position in the painter's output space, colour with
// alpha, texture coordinates on the batch's root.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// Consecutive geometry that shares a texture, blend mode, smoothing and clip: one draw call.
struct DrawBatch {
    std::shared_ptr<TextureRoot> texture;  // none: plain coloured triangles
    BlendMode blendMode = BlendMode::Normal;
    bool smoothing = true;
    bool clipped = false;
    Rectangle clip;  // in output space, when clipped
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // triangles
};

// The corners of one quad in the space of the object being drawn, in the order top left, top
// right, bottom left, bottom right, with a colour (0xRRGGBB), an alpha and texture
// coordinates each.
struct QuadCorners {
    std::array<Point, 4> position;
    std::array<uint32_t, 4> color{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    std::array<double, 4> alpha{1, 1, 1, 1};
    std::array<Point, 4> uv{};
};

// Walks a display tree and turns it into draw batches: the part of rendering that needs no
// graphics library, shared by every backend and by render-to-nothing.
//
// Masks and clip rectangles become rectangular clips in output space: exact for axis-aligned
// transforms, the bounding box otherwise. A mask made of several rectangles (a Shape with
// several fills, a container of quads) clips to their union: the union is cut into disjoint
// rectangles (RectangleUnion) and the masked object is drawn once per rectangle, so every
// pixel of the union is drawn once, overlaps included.
class Painter {
public:
    // Starts a new frame. `base` maps the root's global space to output space; alpha and
    // blend mode start as given. The batches of the previous frame are cleared, their memory
    // kept.
    void begin(const Matrix& base = {}, double alpha = 1, BlendMode blend = BlendMode::Normal);
    // Draws one object with its own transform, alpha, blend mode, mask and filter.
    void drawObject(const DisplayObject& object);
    // Draws an object's content as the current state stands, leaving out the object's own
    // transform, alpha, blend mode and visibility (drawing into a bitmap places the object
    // with a matrix of its own); its mask applies, and its filter when asked.
    void drawContent(const DisplayObject& object, bool withFilter = true);

    // Where a mask of the object being drawn lies in output space: in the object's own space
    // when the mask has no parent, else where it stands on the display list.
    Matrix maskToOutput(const DisplayObject& mask) const;

    // Masking by alpha, for those who draw into bitmaps; none masks by rectangles.
    void setAlphaMaskDrawer(AlphaMaskDrawer* drawer) { alphaMasks_ = drawer; }
    AlphaMaskDrawer* alphaMaskDrawer() const { return alphaMasks_; }

    // For render() implementations: the current transform (object space to output space),
    // the accumulated alpha and blend mode.
    const Matrix& matrix() const { return state_.matrix; }
    double alpha() const { return state_.alpha; }
    BlendMode blendMode() const { return state_.blend; }
    // Clips what follows to a rectangle of the current object's space, until popClip; calls
    // pair up within one render().
    void pushClip(const Rectangle& localRect);
    void popClip();

    void drawQuad(const QuadCorners& quad, const Texture* texture, bool smoothing);
    // Many quads of one texture at once, four vertices each (top left, top right, bottom
    // left, bottom right) in the current object's space, with texture coordinates on the
    // texture's root: one batch, unless the clip or the blend mode changes.
    void drawQuadVertices(std::span<const Vertex> vertices, const Texture* texture, bool smoothing);
    // Triangles already in output space (a projection placed them), with the current alpha
    // and clip, further clipped to `clip` (output space) when given. Triangles blended
    // normally take the current blend mode.
    void drawOutputTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                             const std::shared_ptr<TextureRoot>& texture, BlendMode blend, bool smoothing,
                             const Rectangle* clip = nullptr);

    std::span<const DrawBatch> batches() const { return {batches_.data(), used_}; }
    std::size_t batchCount() const { return used_; }
    std::size_t quadCount() const { return quads_; }

private:
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        bool clipped = false;
        Rectangle clip;
    };

    DrawBatch& batchFor(const std::shared_ptr<TextureRoot>* texture, bool smoothing);
    void renderWithEffects(const DisplayObject& object, bool withFilter);
    void renderMasked(const DisplayObject& object);

    State state_;
    std::vector<State> stack_;
    std::vector<DrawBatch> batches_;
    std::size_t used_ = 0;
    std::size_t quads_ = 0;
    struct MaskScratch {
        std::vector<Rectangle> rects;
        RectangleUnion area;
    };
    std::vector<std::unique_ptr<MaskScratch>> masks_;
    std::size_t maskDepth_ = 0;
    AlphaMaskDrawer* alphaMasks_ = nullptr;
};

}  // namespace lumi
