/*
 * Turns a textured rectangle into the quads that draw it. appendQuads borrows the colours and
 * alphas of the plain Quad and picks one layout: nine cells if there is a scale-9 grid, else tiles
 * if there is a tile grid, else one quad. Each layout pairs a cell in the image's own space with a
 * rectangle of the texture's content, which rootUv turns into coordinates of the root texture.
 */
#include "platform/display/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

namespace lumi {

// The size starts at zero and is taken from the texture, so setTexture must come first; it throws
// on null before there is anything to measure.
Image::Image(std::shared_ptr<Texture> texture) : Quad(0, 0) {
    setTexture(std::move(texture));
    readjustSize();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) throw Error("An image needs a texture", 0, "ArgumentError");
    texture_ = std::move(texture);
}

void Image::readjustSize() {
    if (texture_) setSize(texture_->width(), texture_->height());
}

void Image::dispose() {
    if (isDisposed()) return;
    Quad::dispose();
    // The texture's pixels go with the last image or atlas that holds it.
    texture_.reset();
}

void Image::appendQuads(std::vector<QuadCorners>& out) const {
    // dispose() lets go of the texture, and from then on the image adds no quads.
    if (!texture_) return;
    // The list may already hold quads of other objects, so the template is read at this position
    // and the list is cut back to it, not emptied.
    std::size_t first = out.size();
    Quad::appendQuads(out);
    QuadCorners tint = out[first];
    out.resize(first);
    if (scale9Grid_) {
        appendScale9(out, tint);
    } else if (tileGrid_) {
        appendTiles(out, tint);
    } else {
        appendPlain(out, tint);
    }
}

void Image::appendCell(std::vector<QuadCorners>& out, const QuadCorners& tint, const Rectangle& cell,
                       const Rectangle& content) const {
    // Spans of no size are normal here: the middle of a shrunken scale-9 axis is 0 wide.
    if (cell.width <= 0 || cell.height <= 0) return;
    QuadCorners q = tint;
    q.position = {Point{cell.left(), cell.top()}, Point{cell.right(), cell.top()}, Point{cell.left(), cell.bottom()},
                  Point{cell.right(), cell.bottom()}};
    q.uv = {texture_->rootUv(content.left(), content.top()), texture_->rootUv(content.right(), content.top()),
            texture_->rootUv(content.left(), content.bottom()), texture_->rootUv(content.right(), content.bottom())};
    // Corner colours belong to the whole quad; cells share the top-left corner's tint.
    q.color.fill(tint.color[0]);
    q.alpha.fill(tint.alpha[0]);
    out.push_back(q);
}

void Image::appendPlain(std::vector<QuadCorners>& out, const QuadCorners& tint) const {
    const Texture& t = *texture_;
    // The frame may be larger than the content. With width() 100, contentWidth() 80, a frame x of
    // 10 and a rectangle 200 wide, the scale is 2 and the cell starts at 20 and is 160 wide.
    double sx = t.width() > 0 ? rectWidth() / t.width() : 0;
    double sy = t.height() > 0 ? rectHeight() / t.height() : 0;
    double ox = t.frame() ? t.frame()->x : 0, oy = t.frame() ? t.frame()->y : 0;
    Rectangle cell{ox * sx, oy * sy, t.contentWidth() * sx, t.contentHeight() * sy};
    // Unlike appendCell, this keeps the four separate corner colours, since one quad stands for
    // the whole image.
    QuadCorners q = tint;
    q.position = {Point{cell.left(), cell.top()}, Point{cell.right(), cell.top()}, Point{cell.left(), cell.bottom()},
                  Point{cell.right(), cell.bottom()}};
    q.uv = {t.rootUv(0, 0), t.rootUv(t.contentWidth(), 0), t.rootUv(0, t.contentHeight()),
            t.rootUv(t.contentWidth(), t.contentHeight())};
    out.push_back(q);
}

// Splits a length into the three spans of a scale-9 axis: the fixed start and end keep their
// size unless the whole is shorter than both, when they shrink in proportion.
static void splitAxis(double total, double texture, double gridStart, double gridSize, double out[3], double src[3]) {
    // The clamps keep a grid that reaches outside the texture from giving negative spans; the
    // three source spans add up to the texture's length.
    double start = std::clamp(gridStart, 0.0, texture);
    double end = std::clamp(texture - (gridStart + gridSize), 0.0, texture - start);
    src[0] = start;
    src[1] = texture - start - end;
    src[2] = end;
    double fixed = start + end;
    // For a texture of 30 with a grid from 10 to 20, a total of 100 gives 10, 80 and 10, and a
    // total of 10 gives 5, 0 and 5.
    if (total >= fixed) {
        out[0] = start;
        out[1] = total - fixed;
        out[2] = end;
    } else {
        double k = fixed > 0 ? total / fixed : 0;
        out[0] = start * k;
        out[1] = 0;
        out[2] = end * k;
    }
}

void Image::appendScale9(std::vector<QuadCorners>& out, const QuadCorners& tint) const {
    const Texture& t = *texture_;
    const Rectangle& g = *scale9Grid_;
    double w[3], sw[3], h[3], sh[3];
    splitAxis(rectWidth(), t.contentWidth(), g.x, g.width, w, sw);
    splitAxis(rectHeight(), t.contentHeight(), g.y, g.height, h, sh);
    double y = 0, sy = 0;
    for (int row = 0; row < 3; ++row) {
        double x = 0, sx = 0;
        for (int col = 0; col < 3; ++col) {
            appendCell(out, tint, {x, y, w[col], h[row]}, {sx, sy, sw[col], sh[row]});
            x += w[col];
            sx += sw[col];
        }
        y += h[row];
        sy += sh[row];
    }
}

void Image::appendTiles(std::vector<QuadCorners>& out, const QuadCorners& tint) const {
    const Texture& t = *texture_;
    const Rectangle& g = *tileGrid_;
    double tw = g.width > 0 ? g.width : t.contentWidth();
    double th = g.height > 0 ? g.height : t.contentHeight();
    if (tw <= 0 || th <= 0) return;
    // std::fmod keeps the sign of the offset, so a positive rest is moved back by one tile to
    // cover the start of the rectangle: an offset of 30 with tiles of 100 starts at -70.
    double x0 = std::fmod(g.x, tw);
    if (x0 > 0) x0 -= tw;
    double y0 = std::fmod(g.y, th);
    if (y0 > 0) y0 -= th;
    // A runaway tile count (a tiny tile on a huge image) is capped rather than exhausting
    // memory; the cap is far beyond any sensible use.
    constexpr int maxTiles = 65536;
    int tiles = 0;
    for (double y = y0; y < rectHeight() && tiles < maxTiles; y += th) {
        for (double x = x0; x < rectWidth() && tiles < maxTiles; x += tw, ++tiles) {
            // A tile crossing an edge is cut, and its content is cut by the same fraction, so
            // nothing is squeezed. The tile starting at -70 shows the last 30 of its 100 units,
            // and its content starts at 0.7 of the content's width.
            double l = std::max(x, 0.0), r = std::min(x + tw, rectWidth());
            double top = std::max(y, 0.0), b = std::min(y + th, rectHeight());
            Rectangle content{(l - x) / tw * t.contentWidth(), (top - y) / th * t.contentHeight(),
                              (r - l) / tw * t.contentWidth(), (b - top) / th * t.contentHeight()};
            appendCell(out, tint, Rectangle::fromEdges(l, top, r, b), content);
        }
    }
}

}  // namespace lumi
