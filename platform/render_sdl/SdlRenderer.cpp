/*
 * Draws each frame by letting the painter walk the display tree into batches, which are then sent
 * to SDL as triangles in the same order. The stage goes first, through the viewport's scale and
 * offset, and the overlay follows; both share one painter, so the first list must be submitted
 * before the second walk begins. Textured batches that SDL's software rasteriser would draw
 * wrongly are rebuilt as plain triangle lists on the way. Uploaded textures live in a cache keyed
 * by root id, which follows each root's version and is swept now and then for roots that are gone.
 * Drawing and presenting are separate steps, so that a capture can read the pixels in between.
 */
#include "platform/render_sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

// The painter's vertices are laid out as SDL's, so a batch is copied across in one go.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal sizes alone would not notice two fields swapped; with the offsets checked too, the raw
// copies in submit put colour and texture place where SDL reads them.
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Auto and Normal both leave the switch and get ordinary alpha blending.
SDL_BlendMode sdlBlend(BlendMode m) {
    switch (m) {
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Auto:
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software rasteriser (2.26) reads past the end of a texture when one textured
// triangle covers more than about 768,000 pixels, as a full-window picture drawn at its own
// size does. Such triangles are split at their longest edge until each is well below that;
// the mapping is affine, so the pieces draw the same picture.
constexpr double kMaxTexturedTriangleArea = 250000;

// The channels are added as int, so 255 + 255 + 1 does not wrap, and a half rounds up: 10 and 13
// give 12. Swapping a and b gives the same point, so two triangles split at a shared edge meet
// exactly.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mix8 = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>((p + q + 1) / 2); };
    return Vertex{(a.x + b.x) / 2, (a.y + b.y) / 2, mix8(a.r, b.r), mix8(a.g, b.g), mix8(a.b, b.b),
                  mix8(a.a, b.a), (a.u + b.u) / 2, (a.v + b.v) / 2};
}

// Half the cross product of two edges; the absolute value makes it the same for either winding.
double area(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Squared lengths order edges just as lengths do, without a square root.
double squared(const Vertex& a, const Vertex& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Each split halves the area, so half of a 1920 by 1080 quad goes from 1,036,800 to 518,400,
// 259,200 and then 129,600, and ends as eight triangles. The depth limit ends the recursion for
// coordinates whose area never compares as small enough, such as NaN; at depth 16 a piece is
// emitted whatever its size.
void appendSplit(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out, int depth = 0) {
    if (depth >= 16 || area(a, b, c) <= kMaxTexturedTriangleArea) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const double ab = squared(a, b), bc = squared(b, c), ca = squared(c, a);
    // Cutting the longest edge keeps the pieces from turning into slivers. Ties go to ab, then bc,
    // and both halves keep the winding of the whole.
    if (ab >= bc && ab >= ca) {
        const Vertex m = midpoint(a, b);
        appendSplit(a, m, c, out, depth + 1);
        appendSplit(m, b, c, out, depth + 1);
    } else if (bc >= ca) {
        const Vertex m = midpoint(b, c);
        appendSplit(a, b, m, out, depth + 1);
        appendSplit(a, m, c, out, depth + 1);
    } else {
        const Vertex m = midpoint(c, a);
        appendSplit(a, b, m, out, depth + 1);
        appendSplit(m, b, c, out, depth + 1);
    }
}

// SDL's software renderer takes two triangles that make an upright rectangle for a copy of
// the picture's source rectangle, which loses a quarter turn of the texture on the quad: a
// picture turned by 90 degrees came out squeezed into the turned box instead of turned. Such
// a quad is drawn as four triangles around its centre, which are taken as triangles; the
// mapping is affine, so the centre's colour and texture place are the corners' mean.
struct TurnedQuad {
    // Points into the batch's vertices, so it must not outlive them or a change to them. A null
    // entry marks a corner not yet found.
    std::array<const Vertex*, 4> corner;  // top left, top right, bottom right, bottom left
};

// Looks at the six indices from `first`, which the caller must know to exist and to be in range.
// Gives a quad only if they name four vertices at the corners of an upright rectangle whose
// texture runs the other way.
std::optional<TurnedQuad> turnedQuad(const DrawBatch& b, std::size_t first) {
    std::array<int, 4> ids{};
    int n = 0;
    for (std::size_t k = first; k < first + 6; ++k) {
        const int id = b.indices[k];
        // Collects the distinct vertices: 0, 1, 2, 0, 2, 3 leaves 0, 1, 2, 3. A fifth one means
        // the two triangles do not share an edge as a quad's do.
        if (std::find(ids.begin(), ids.begin() + n, id) != ids.begin() + n) continue;
        if (n == 4) return std::nullopt;
        ids[n++] = id;
    }
    if (n != 4) return std::nullopt;
    float left = b.vertices[ids[0]].x, right = left, top = b.vertices[ids[0]].y, bottom = top;
    for (int id : ids) {
        left = std::min(left, b.vertices[id].x), right = std::max(right, b.vertices[id].x);
        top = std::min(top, b.vertices[id].y), bottom = std::max(bottom, b.vertices[id].y);
    }
    // A box without width or height is no rectangle; the negated comparisons also turn away NaN
    // bounds.
    if (!(left < right) || !(top < bottom)) return std::nullopt;
    TurnedQuad q{};
    for (int id : ids) {
        const Vertex& v = b.vertices[id];
        // Exact comparison works because the bounds are copies of these same coordinates. A quad
        // turned by some other angle has a vertex off the box's corners and is refused.
        const bool l = v.x == left, r = v.x == right, t = v.y == top, btm = v.y == bottom;
        if (!(l || r) || !(t || btm)) return std::nullopt;
        const int at = t ? (l ? 0 : 1) : (r ? 2 : 3);
        // Two vertices at one corner would leave another empty. Four vertices without a repeat
        // fill all four, so the pointers can be followed below.
        if (q.corner[at]) return std::nullopt;
        q.corner[at] = &v;
    }
    const auto& c = q.corner;
    // Upright or mirrored pictures keep u along rows and v along columns: SDL copies those right.
    const bool upright = c[0]->u == c[3]->u && c[1]->u == c[2]->u && c[0]->v == c[1]->v && c[3]->v == c[2]->v;
    // A half turn counts as upright too, since u still agrees down each side. A quarter turn, with
    // (u, v) of (0,1), (0,0), (1,0), (1,1) clockwise from the top left, fails at once: the left
    // corners have u 0 and 1.
    if (upright) return std::nullopt;
    return q;
}

Vertex centreOf(const TurnedQuad& q) {
    float x = 0, y = 0, u = 0, v = 0;
    int r = 0, g = 0, bl = 0, a = 0;
    for (const Vertex* c : q.corner) {
        x += c->x, y += c->y, u += c->u, v += c->v;
        r += c->r, g += c->g, bl += c->b, a += c->a;
    }
    // Adding 2 rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11. The largest sum, 1020,
    // still gives 255.
    auto mean8 = [](int sum) { return static_cast<uint8_t>((sum + 2) / 4); };
    return Vertex{x / 4, y / 4, mean8(r), mean8(g), mean8(bl), mean8(a), u / 4, v / 4};
}

// Uses the same limit as appendSplit, so a triangle that passes here is emitted there in one
// piece.
bool tooLarge(const DrawBatch& b, std::size_t first) {
    return area(b.vertices[b.indices[first]], b.vertices[b.indices[first + 1]], b.vertices[b.indices[first + 2]]) >
           kMaxTexturedTriangleArea;
}

// Whether the textured batch needs redrawing as a plain list of triangles (one too large for
// the rasteriser, or a quad turned a quarter); if so, `out` gets that list.
bool plainTriangles(const DrawBatch& b, std::vector<Vertex>& out) {
    // Rounds down to whole triangles: 8 indices count as 6.
    const std::size_t triangles = b.indices.size() / 3 * 3;
    // The helpers below index the vertices unchecked, so one index out of range makes the whole
    // batch go to SDL with its own indices.
    for (const int id : b.indices)
        if (id < 0 || id >= static_cast<int>(b.vertices.size())) return false;
    bool needed = false;
    // Only looks, and stops at the first hit, so an ordinary batch is not copied. When the answer
    // is no, `out` keeps its old contents.
    for (std::size_t i = 0; i < triangles && !needed; i += 3)
        needed = tooLarge(b, i) || (i + 6 <= triangles && turnedQuad(b, i));
    if (!needed) return false;
    out.clear();
    for (std::size_t i = 0; i < triangles;) {
        if (i + 6 <= triangles) {
            if (const auto q = turnedQuad(b, i)) {
                const Vertex centre = centreOf(*q);
                // One triangle per side, the modulo closing the ring from bottom left to top left.
                // Each is still split if large: a 1000 by 1200 quad gives four of 300,000, each
                // cut once more.
                for (int k = 0; k < 4; ++k) appendSplit(centre, *q->corner[k], *q->corner[(k + 1) % 4], out);
                i += 6;
                continue;
            }
        }
        appendSplit(b.vertices[b.indices[i]], b.vertices[b.indices[i + 1]], b.vertices[b.indices[i + 2]], out);
        i += 3;
    }
    return true;
}

// Copies SDL's latest error text, so it must run right after the failing call, before clean-up can
// change that text.
void setError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width, int height,
                                                       std::string* error) {
    // Owned from the start, so every early return runs the destructor, which frees just what was
    // made so far.
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setError(error, "Cannot start SDL video");
        return nullptr;
    }
    // Set only once the start succeeded, so that the destructor's quit matches it.
    r->ownsVideo_ = true;
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        setError(error, "Cannot open a window");
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window still works, drawn in software.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        setError(error, "Cannot create a renderer");
        return nullptr;
    }
    // On a high-density display the output has more pixels than the window's nominal size, for
    // instance 1600 by 1200 for 800 by 600, and drawing is in pixels.
    SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
    if (!r->init(error)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "Invalid offscreen size";
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_BGRA32);
    if (!r->surface_) {
        setError(error, "Cannot create an offscreen surface");
        return nullptr;
    }
    // Draws straight into surface_, which must therefore outlive the renderer.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        setError(error, "Cannot create a software renderer");
        return nullptr;
    }
    r->width_ = width;
    r->height_ = height;
    if (!r->init(error)) return nullptr;
    return r;
}

bool SdlRenderer::init(std::string*) {
    SDL_RendererInfo info;
    // `info` is read only if SDL filled it in; the name is copied into driver_.
    driver_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
    viewport_ = Viewport({0, 0, double(width_), double(height_)}, width_, height_);
    return true;
}

// The order matters: textures belong to the renderer, and the renderer draws into the surface or
// window, so each goes before what it depends on. The video subsystem is left last.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlRenderer::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void SdlRenderer::windowResized(int width, int height) {
    // A window's size is asked of SDL in output pixels, and the arguments are ignored. The
    // viewport stays as it was until setViewport is called.
    if (renderer_ && window_) {
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    } else {
        width_ = width;
        height_ = height;
    }
}

void SdlRenderer::resetTextures() {
    for (auto& [id, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache_.clear();
}

// The cache holds its roots weakly, so it never keeps one alive; an expired root means its texture
// can no longer be asked for.
void SdlRenderer::pruneCache() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.root.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<TextureRoot>& root) {
    if (!root->hasData()) return nullptr;
    Cached& c = cache_[root->id()];
    // Same version, same pixels: no upload. A new version refills the existing texture, which
    // keeps the size it was created with.
    if (c.texture && c.version == root->version()) return c.texture;
    if (!c.texture) {
        c.root = root;
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, root->width(),
                                      root->height());
        // The entry stays with a null texture, so the next use tries again.
        if (!c.texture) return nullptr;
    }
    const PixelBuffer& p = root->pixels();
    SDL_UpdateTexture(c.texture, nullptr, p.bytes().data(), static_cast<int>(p.stride()));
    c.version = root->version();
    return c.texture;
}

void SdlRenderer::submit(bool clipToViewport) {
    const Rectangle& vp = viewport_.rect();
    for (const DrawBatch& b : painter_.batches()) {
        if (b.vertices.empty()) continue;
        SDL_Texture* texture = nullptr;
        if (b.texture) {
            texture = textureFor(b.texture);
            // Skipped batches are not counted as draw calls, so lastDrawCalls can be below
            // lastBatchCount.
            if (!texture) continue;
            // Both modes stick to the texture, and batches sharing it may differ, so they are set
            // for every batch.
            SDL_SetTextureBlendMode(texture, sdlBlend(b.blendMode));
            SDL_SetTextureScaleMode(texture, b.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(b.blendMode));
        }
        bool clipped = b.clipped || clipToViewport;
        Rectangle clip = b.clipped ? b.clip : vp;
        if (b.clipped && clipToViewport) clip = clip.intersection(vp);
        if (clipped) {
            // Rounds the edges, not the width, so that clips sharing an edge meet without a gap:
            // 10.4 to 20.6 becomes 10 to 21.
            long l = std::lround(clip.left()), t = std::lround(clip.top());
            long r = std::lround(clip.right()), bt = std::lround(clip.bottom());
            if (r <= l || bt <= t) continue;
            SDL_Rect rect{int(l), int(t), int(r - l), int(bt - t)};
            SDL_RenderSetClipRect(renderer_, &rect);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // The rebuilt list has its vertices already in drawing order and so goes without indices.
        if (texture && plainTriangles(b, splitScratch_)) {
            vertexScratch_.resize(splitScratch_.size() * sizeof(SDL_Vertex));
            std::memcpy(vertexScratch_.data(), splitScratch_.data(), vertexScratch_.size());
            SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertexScratch_.data()),
                               static_cast<int>(splitScratch_.size()), nullptr, 0);
        } else {
            vertexScratch_.resize(b.vertices.size() * sizeof(SDL_Vertex));
            std::memcpy(vertexScratch_.data(), b.vertices.data(), vertexScratch_.size());
            SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertexScratch_.data()),
                               static_cast<int>(b.vertices.size()), b.indices.data(), static_cast<int>(b.indices.size()));
        }
        ++drawCalls_;
    }
    // The clip rectangle is the renderer's state and would otherwise cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::beginStage() {
    const Rectangle& vp = viewport_.rect();
    // A stage point is scaled, then moved: with scale 2 and a viewport at x 100, stage x 30 lands
    // on 160.
    painter_.begin(Matrix{viewport_.scaleX(), 0, 0, viewport_.scaleY(), vp.x, vp.y});
}

void SdlRenderer::draw(const Stage* stage, const DisplayObject* overlay) {
    ++rasterised_;
    drawCalls_ = 0;
    batches_ = 0;
    // Counts rasterised frames only, so up to 60 of them may pass before a dead root's texture is
    // freed.
    if (++framesSincePrune_ >= 60) {
        framesSincePrune_ = 0;
        pruneCache();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Submitting may have left another blend mode set; the background must replace the old pixels,
    // not mix with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (stage) {
        const Rectangle& vp = viewport_.rect();
        uint32_t c = stage->color();
        // The colour is packed as red, green, blue from the high bits down: 0x336699 gives 51,
        // 102, 153. It is always painted opaque.
        SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
        SDL_Rect rect{int(std::lround(vp.x)), int(std::lround(vp.y)), int(std::lround(vp.width)),
                      int(std::lround(vp.height))};
        SDL_RenderFillRect(renderer_, &rect);
        beginStage();
        painter_.drawObject(*stage);
        batches_ += painter_.batchCount();
        submit(true);
    }
    if (overlay) {
        painter_.begin();
        painter_.drawObject(*overlay);
        batches_ += painter_.batchCount();
        submit(false);
    }
}

// Updates lastBatchCount only; the draw call and rasterised frame counts stay at those of the last
// real drawing.
void SdlRenderer::batchFrame(const Stage* stage, const DisplayObject* overlay) {
    // The same walks as draw(), with nothing handed to SDL: textures are uploaded, and released
    // ones pruned, when a frame is next rasterised.
    batches_ = 0;
    if (stage) {
        beginStage();
        painter_.drawObject(*stage);
        batches_ += painter_.batchCount();
    }
    if (overlay) {
        painter_.begin();
        painter_.drawObject(*overlay);
        batches_ += painter_.batchCount();
    }
}

void SdlRenderer::renderFrame(const Stage* stage, const DisplayObject* overlay) {
    draw(stage, overlay);
    SDL_RenderPresent(renderer_);
}

PixelBuffer SdlRenderer::readPixels() const {
    PixelBuffer out(width_, height_);
    // A null rectangle reads the whole target, so the buffer must have the output's size. Failure
    // gives a default-constructed buffer.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_BGRA32, out.bytes().data(),
                             static_cast<int>(out.stride())) != 0) {
        return PixelBuffer();
    }
    return out;
}

// Draws anew instead of reading what is there, since the frames before may only have been batched.
PixelBuffer SdlRenderer::renderAndCapture(const Stage* stage, const DisplayObject* overlay) {
    draw(stage, overlay);
    // Read before presenting: a window's back buffer is undefined afterwards.
    PixelBuffer pixels = readPixels();
    SDL_RenderPresent(renderer_);
    return pixels;
}

}  // namespace lumi
