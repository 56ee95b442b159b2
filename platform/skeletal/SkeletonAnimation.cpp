/*
 * Plays a skeleton on the display list. advanceTime moves the animation state, applies its tracks
 * to the skeleton's local pose and then has the world matrices recomputed. Drawing, hit testing
 * and bounds share slotQuad, which turns one slot into a textured quad from those matrices, so
 * they agree on each slot's shape. Textures are looked up on first use and kept in textures_ until
 * disposal.
 */
#include "platform/skeletal/SkeletonAnimation.h"

#include <cmath>
#include <numbers>

#include "platform/skeletal/SkeletonAttachmentLoader.h"
#include "platform/texture/Texture.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {
namespace {

SkeletonAnimation::Report orTrace(SkeletonAnimation::Report report) {
    if (report) return report;
    return [](const std::string& line) { DebugTrace::write(line); };
}

}  // namespace

// Members are initialised in declaration order, so report_ is ready when skeleton_ and state_ are
// given it. data is needed twice and so is not moved.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data,
                                     std::shared_ptr<SkeletonAttachmentLoader> loader,
                                     std::shared_ptr<Texture> placeholder, Report report)
    : report_(orTrace(std::move(report))),
      skeleton_(data, report_),
      state_(data, report_),
      loader_(std::move(loader)),
      placeholder_(std::move(placeholder)) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::advanceTime(double seconds) {
    if (isDisposed()) return;
    state_.update(seconds);
    // A completion listener may have disposed this skeleton.
    if (isDisposed()) return;
    updatePose();
}

void SkeletonAnimation::updatePose() {
    state_.apply(skeleton_);
    skeleton_.updateWorldTransform();
}

const Texture* SkeletonAnimation::textureFor(const RegionAttachment& attachment) const {
    auto it = textures_.find(attachment.path);
    if (it == textures_.end()) {
        std::shared_ptr<Texture> t = loader_ ? loader_->findTexture(attachment.path) : nullptr;
        if (!t) {
            report_("skeleton: no texture for attachment \"" + attachment.name + "\" (path \"" + attachment.path + "\")");
            t = placeholder_;
        }
        // A miss is cached too, as the placeholder or as null, so the path is asked for and
        // reported once; a texture that turns up later is not picked up.
        it = textures_.emplace(attachment.path, std::move(t)).first;
    }
    return it->second.get();
}

// texture is left untouched when the slot has no attachment, so callers read it only after a true
// result.
bool SkeletonAnimation::slotQuad(std::size_t slot, QuadCorners& q, const Texture** texture) const {
    const Skeleton::Slot& s = skeleton_.slots()[slot];
    if (!s.attachment) return false;
    const RegionAttachment& a = *s.attachment;
    const Texture* t = textureFor(a);
    *texture = t;
    if (!t) return false;
    // The untrimmed picture fills the attachment's rectangle; a trimmed region covers its part.
    const double w = a.width, h = a.height;
    // Scales from texture size to attachment size. A 100 x 50 attachment on a 200 x 100 texture
    // gives 0.5 both ways; with a frame at (20, 10) and content of 160 x 80, the quad runs from
    // (-40, -20) to (40, 20).
    const double sx = t->width() > 0 ? w / t->width() : 0, sy = t->height() > 0 ? h / t->height() : 0;
    const double ox = t->frame() ? t->frame()->x : 0, oy = t->frame() ? t->frame()->y : 0;
    const double l = -w / 2 + ox * sx, top = -h / 2 + oy * sy;
    const double r = l + t->contentWidth() * sx, b = top + t->contentHeight() * sy;
    const double rad = a.rotation * std::numbers::pi / 180;
    const double cs = std::cos(rad), sn = std::sin(rad);
    // The attachment is placed in its bone's space first, then carried by the bone's world matrix,
    // which must be up to date.
    const Matrix m = Matrix{cs * a.scaleX, sn * a.scaleX, -sn * a.scaleY, cs * a.scaleY, a.x, a.y}.concat(
        skeleton_.bones()[static_cast<std::size_t>(skeleton_.data().slots()[slot].bone)].world);
    // uv follows the same corner order, and containsPoint takes corners 1 and 2 as the ends of the
    // two edges leaving corner 0.
    q.position = {m.transform(l, top), m.transform(r, top), m.transform(l, b), m.transform(r, b)};
    q.uv = {t->rootUv(0, 0), t->rootUv(t->contentWidth(), 0), t->rootUv(0, t->contentHeight()),
            t->rootUv(t->contentWidth(), t->contentHeight())};
    q.color.fill(s.color & 0xFFFFFF);
    q.alpha.fill(double(s.color >> 24) / 255);
    return true;
}

Rectangle SkeletonAnimation::bounds(const DisplayObject* targetSpace) const {
    const Matrix m = transformationMatrixTo(targetSpace);
    Rectangle r;
    // Keeps the empty starting rectangle out of the result: a lone quad from (10, 10) to (20, 20)
    // would otherwise stretch to the origin.
    bool any = false;
    QuadCorners q;
    const Texture* t = nullptr;
    for (std::size_t i = 0; i < skeleton_.slots().size(); ++i) {
        if (!slotQuad(i, q, &t)) continue;
        for (const Point& p : q.position) {
            const Point g = m.transform(p);
            r = any ? Rectangle::fromEdges(std::min(r.left(), g.x), std::min(r.top(), g.y), std::max(r.right(), g.x),
                                           std::max(r.bottom(), g.y))
                    : Rectangle{g.x, g.y, 0, 0};
            any = true;
        }
    }
    return any ? r : DisplayObject::bounds(targetSpace);
}

bool SkeletonAnimation::containsPoint(const Point& local) const {
    QuadCorners q;
    const Texture* t = nullptr;
    for (std::size_t i = 0; i < skeleton_.slots().size(); ++i) {
        if (!slotQuad(i, q, &t)) continue;
        const Point o = q.position[0], ex = q.position[1] - o, ey = q.position[2] - o, d = local - o;
        // Solves d = u * ex + v * ey, which also works for turned or skewed quads. With ex (10,
        // 0), ey (0, 5) and d (4, 2), det is 50 and u and v are both 0.4. A det of 0 is a quad
        // flattened to a line or point, which has no inside.
        const double det = ex.x * ey.y - ex.y * ey.x;
        if (det == 0) continue;
        const double u = (d.x * ey.y - d.y * ey.x) / det, v = (ex.x * d.y - ex.y * d.x) / det;
        if (u >= 0 && u < 1 && v >= 0 && v < 1) return true;
    }
    return false;
}

void SkeletonAnimation::render(Painter& painter) const {
    QuadCorners q;
    const Texture* t = nullptr;
    for (std::size_t i = 0; i < skeleton_.slots().size(); ++i)
        if (slotQuad(i, q, &t)) painter.drawQuad(q, t, true);
}

void SkeletonAnimation::dispose() {
    if (isDisposed()) return;
    // Listeners go first, so clearing the tracks has none left to call.
    state_.clearAllListeners();
    state_.clearTracks();
    DisplayObject::dispose();
    textures_.clear();
}

}  // namespace lumi
