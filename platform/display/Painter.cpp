/*
 * Turns a tree of display objects into batches of vertices and indices in output space. After
 * begin() sets the base state, drawObject saves the state, works the object's matrix, alpha and
 * blend mode into it, draws the object through its filter, its mask or its own render, and
 * restores the state. The quads drawn on the way pass through batchFor, which joins neighbours
 * that share their settings. Objects and clips save to the same stack, so each pushClip needs its
 * popClip before the object's drawing ends.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/AlphaMaskDrawer.h"
#include "platform/display/DisplayFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/texture/Texture.h"

namespace lumi {

void Painter::begin(const Matrix& base, double alpha, BlendMode blend) {
    state_ = State{};
    state_.matrix = base;
    // std::clamp would let NaN through, so an alpha that is not finite counts as 0.
    state_.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0;
    // Auto means "as the parent" in drawObject; the base has no parent, so it must start with a
    // real mode.
    state_.blend = blend == BlendMode::Auto ? BlendMode::Normal : blend;
    stack_.clear();
    maskDepth_ = 0;
    // Keep the batches' memory from frame to frame.
    for (std::size_t i = 0; i < used_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].indices.clear();
        batches_[i].texture.reset();
    }
    // The batches stay in the list with their storage; this count alone tells which belong to the
    // current frame.
    used_ = 0;
    quads_ = 0;
}

void Painter::drawObject(const DisplayObject& object) {
    if (!object.visible() || object.alpha() <= 0 || object.isDisposed()) return;
    const Matrix& local = object.transformationMatrix();
    if (local.determinant() == 0) return;
    stack_.push_back(state_);
    // The object's own matrix applies first, then what its ancestors have built up.
    state_.matrix = local.concat(state_.matrix);
    state_.alpha *= object.alpha();
    if (object.blendMode() != BlendMode::Auto) state_.blend = object.blendMode();
    renderWithEffects(object, true);
    state_ = stack_.back();
    stack_.pop_back();
}

// Draws under the current state without adding the object's own matrix, alpha or blend mode. With
// withFilter false, a filter can have its object drawn without being entered again.
void Painter::drawContent(const DisplayObject& object, bool withFilter) {
    if (object.isDisposed()) return;
    stack_.push_back(state_);
    renderWithEffects(object, withFilter);
    state_ = stack_.back();
    stack_.pop_back();
}

void Painter::renderWithEffects(const DisplayObject& object, bool withFilter) {
    // A filter takes over the whole drawing, so the mask below is not looked at on this path.
    if (withFilter && object.filter()) {
        object.filter()->drawFiltered(object, *this);
        return;
    }
    const std::shared_ptr<DisplayObject> mask = object.mask();
    if (!mask) {
        object.render(*this);
    } else if (alphaMasks_ && object.cacheAsBitmap() && (mask->cacheAsBitmap() || mask->filter())) {
        // This path needs a drawer, an object cached as a bitmap and a mask that is cached or
        // filtered; otherwise the mask counts only by its rectangles.
        alphaMasks_->drawAlphaMasked(object, *this);
    } else {
        renderMasked(object);
    }
}

Matrix Painter::maskToOutput(const DisplayObject& mask) const {
    if (mask.parentPointer()) {
        // A mask on the display list stays where it is; state_.matrix of the root is the base.
        const Matrix& base = stack_.empty() ? state_.matrix : stack_.front().matrix;
        return mask.transformationMatrixTo(nullptr).concat(base);
    }
    // A mask without a parent lives in the masked object's space and moves with it.
    return mask.transformationMatrix().concat(state_.matrix);
}

// Renders the object once for each rectangle of the mask's area, clipped to it, so a mask of many
// rectangles multiplies the work. A mask that yields no rectangles hides the object entirely.
void Painter::renderMasked(const DisplayObject& object) {
    const std::shared_ptr<DisplayObject> held = object.mask();
    const DisplayObject& mask = *held;
    // Masked objects may nest (a masked child of a masked container): one union per depth, kept
    // from frame to frame with its memory.
    if (maskDepth_ == masks_.size()) masks_.push_back(std::make_unique<MaskScratch>());
    // Nested masks may grow the list during render; the scratch is held by pointer, so this
    // reference stays valid.
    MaskScratch& scratch = *masks_[maskDepth_++];
    scratch.rects.clear();
    mask.collectMaskRects(maskToOutput(mask), scratch.rects);
    scratch.area.assign(scratch.rects);
    State saved = state_;
    for (const Rectangle& r : scratch.area.rectangles()) {
        // A mask can only narrow a clip already in force, never widen it.
        Rectangle clip = saved.clipped ? saved.clip.intersection(r) : r;
        if (clip.isEmpty()) continue;
        state_ = saved;
        state_.clipped = true;
        state_.clip = clip;
        object.render(*this);
    }
    state_ = saved;
    --maskDepth_;
}

void Painter::pushClip(const Rectangle& localRect) {
    stack_.push_back(state_);
    // The clip is an upright rectangle in output space, so under a rotated matrix it is the
    // bounding box of the turned rectangle.
    Rectangle r = state_.matrix.transformBounds(localRect);
    state_.clip = state_.clipped ? state_.clip.intersection(r) : r;
    state_.clipped = true;
}

void Painter::popClip() {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
}

DrawBatch& Painter::batchFor(const std::shared_ptr<TextureRoot>* texture, bool smoothing) {
    const TextureRoot* root = texture ? texture->get() : nullptr;
    if (used_ > 0) {
        // Only the last batch may be extended: joining an earlier one would draw the quad beneath
        // things drawn since.
        DrawBatch& last = batches_[used_ - 1];
        bool sameClip = last.clipped == state_.clipped && (!last.clipped || last.clip == state_.clip);
        // Smoothing counts only with a texture, so plain quads join whatever their setting.
        if (last.texture.get() == root && last.blendMode == state_.blend && sameClip &&
            (!root || last.smoothing == smoothing)) {
            return last;
        }
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    DrawBatch& b = batches_[used_++];
    b.texture = texture ? *texture : nullptr;
    b.blendMode = state_.blend;
    b.smoothing = smoothing;
    b.clipped = state_.clipped;
    b.clip = state_.clip;
    b.vertices.clear();
    b.indices.clear();
    return b;
}

static uint8_t channel(uint32_t rgb, int shift) { return static_cast<uint8_t>((rgb >> shift) & 0xFF); }

void Painter::drawQuad(const QuadCorners& quad, const Texture* texture, bool smoothing) {
    if (state_.clipped && state_.clip.isEmpty()) return;
    DrawBatch& batch = batchFor(texture ? &texture->root() : nullptr, smoothing);
    int base = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) {
        Point p = state_.matrix.transform(quad.position[i]);
        double a = std::clamp(quad.alpha[i] * state_.alpha, 0.0, 1.0);
        // Adding 0.5 rounds the alpha to the nearest byte: 0.5 becomes 128.
        batch.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), channel(quad.color[i], 16),
                                  channel(quad.color[i], 8), channel(quad.color[i], 0),
                                  static_cast<uint8_t>(a * 255 + 0.5), static_cast<float>(quad.uv[i].x),
                                  static_cast<float>(quad.uv[i].y)});
    }
    // Corners 0, 1, 2 and 1, 3, 2 form two triangles that share the diagonal. The indices are
    // relative to the batch, so its second quad uses 4 to 7.
    for (int i : {0, 1, 2, 1, 3, 2}) batch.indices.push_back(base + i);
    ++quads_;
}

void Painter::drawQuadVertices(std::span<const Vertex> vertices, const Texture* texture, bool smoothing) {
    if (vertices.size() < 4 || (state_.clipped && state_.clip.isEmpty())) return;
    DrawBatch& batch = batchFor(texture ? &texture->root() : nullptr, smoothing);
    // Vertices come in groups of four and a remainder is dropped: 10 vertices give two quads.
    const std::size_t quads = vertices.size() / 4;
    const Matrix& m = state_.matrix;
    for (std::size_t q = 0; q < quads; ++q) {
        int base = static_cast<int>(batch.vertices.size());
        for (std::size_t i = 0; i < 4; ++i) {
            Vertex v = vertices[q * 4 + i];
            const Point p = m.transform(v.x, v.y);
            v.x = static_cast<float>(p.x);
            v.y = static_cast<float>(p.y);
            // The alpha here is already a byte and is scaled as one; at full opacity it is left
            // untouched.
            if (state_.alpha < 1) v.a = static_cast<uint8_t>(v.a * std::clamp(state_.alpha, 0.0, 1.0) + 0.5);
            batch.vertices.push_back(v);
        }
        for (int i : {0, 1, 2, 1, 3, 2}) batch.indices.push_back(base + i);
    }
    quads_ += quads;
}

// Takes vertices already in output space, so the current matrix is not applied, while the current
// alpha and clip still are. The optional clip is in output space too, and narrows the current one
// for this call only.
void Painter::drawOutputTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                  const std::shared_ptr<TextureRoot>& texture, BlendMode blend, bool smoothing,
                                  const Rectangle* clip) {
    if (vertices.empty() || indices.empty()) return;
    const State saved = state_;
    if (clip) {
        state_.clip = state_.clipped ? state_.clip.intersection(*clip) : *clip;
        state_.clipped = true;
    }
    // Normal and Auto both leave the inherited blend mode in force.
    if (blend != BlendMode::Normal && blend != BlendMode::Auto) state_.blend = blend;
    if (!(state_.clipped && state_.clip.isEmpty())) {
        DrawBatch& batch = batchFor(texture ? &texture : nullptr, smoothing);
        const int base = static_cast<int>(batch.vertices.size());
        const double alpha = std::clamp(state_.alpha, 0.0, 1.0);
        for (Vertex v : vertices) {
            if (alpha < 1) v.a = static_cast<uint8_t>(v.a * alpha + 0.5);
            batch.vertices.push_back(v);
        }
        // The caller's indices count from its own first vertex and are shifted to where its
        // vertices start in the batch.
        for (int i : indices) batch.indices.push_back(base + i);
    }
    state_ = saved;
}

}  // namespace lumi
