/*
 * Builds a skeleton from a file value, shows it as a child and drives two animation tracks on it.
 * Setting the file or the aliases leads to rebuild(), which reads the file, fills the name lists
 * and then sends the stored skin and animation names through the same setters callers use. Those
 * setters check names against the lists, so the lists must be filled first. Whether the skeleton
 * moves is a separate matter: start() and stop() only put it on the frame clock or take it off,
 * and leave the tracks alone.
 */
#include "controls/layout/extensions/SkeletonAnimationElement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "controls/layout/extensions/SkeletonTextureAlias.h"
#include "controls/util/MainFrameClock.h"
#include "core/error/ErrorReporting.h"
#include "platform/event/Event.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonAttachmentLoader.h"
#include "platform/skeletal/SkeletonData.h"
#include "platform/texture/Texture.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "screen/layout/IAssetMediator.h"

namespace lumi {
namespace {

// Attachment textures from the view's bundles, under the alias of each path.
class AssetAttachmentLoader : public SkeletonAttachmentLoader {
public:
    AssetAttachmentLoader(std::shared_ptr<IAssetMediator> assets, std::shared_ptr<const SkeletonTextureAlias> aliases)
        : assets_(std::move(assets)), aliases_(std::move(aliases)) {}

    std::shared_ptr<Texture> findTexture(std::string_view path) override {
        if (!assets_) return nullptr;
        // Without an alias table the path itself is the texture name.
        const std::string name = aliases_ ? aliases_->eval(path) : std::string(path);
        // The lookup's stand-in is no attachment: the runtime reports the path instead.
        return assets_->hasTexture(name) ? assets_->getTexture(name) : nullptr;
    }

private:
    std::shared_ptr<IAssetMediator> assets_;
    std::shared_ptr<const SkeletonTextureAlias> aliases_;
};

// Tries text, then bytes, then a parsed object. Any other kind becomes a failed result that names
// the kind, so rebuild() has one error path for wrong kinds and unreadable content alike.
LoadResult<const SkeletonData> readSkeleton(const Value& file) {
    if (auto text = file.asString()) return SkeletonData::readText(*text);
    if (auto bytes = file.asByteArray()) return SkeletonData::readBytes(std::span<const uint8_t>(bytes->bytes));
    if (file.asObject()) return SkeletonData::read(file);
    return LoadResult<const SkeletonData>::failure(std::string("skeleton file: a ") + valueKindName(file.kind()) +
                                                   " is no skeleton file");
}

// The parameters are unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

SkeletonAnimationElement::SkeletonAnimationElement(std::shared_ptr<IAssetMediator> assets) : assets_(std::move(assets)) {}

SkeletonAnimationElement::~SkeletonAnimationElement() {
    // The clock holds the skeleton; it must not go on moving for an element that is gone.
    if (skeleton_) skeleton_->dispatchEventWith(Event::REMOVE_FROM_CLOCK);
}

void SkeletonAnimationElement::setFile(const Value& file) {
    file_ = file;
    rebuild();
}

void SkeletonAnimationElement::setTextureAliases(std::shared_ptr<SkeletonTextureAlias> aliases) {
    aliases_ = std::move(aliases);
    rebuild();
}

// Both fields are stored before the rebuild, so the new file is never built with the old aliases.
void SkeletonAnimationElement::setFileAndAliases(const Value& file, const Value& aliasMap) {
    file_ = file;
    aliases_ = std::make_shared<SkeletonTextureAlias>(aliasMap);
    rebuild();
}

void SkeletonAnimationElement::setSkin(std::string_view name) {
    if (!skeleton_ || !hasSkin(name)) return;
    skin_ = std::string(name);
    skeleton_->skeleton().setSkin(name);
    skeleton_->skeleton().setSlotsToSetupPose();
}

// The name parameter refers to anim_ or blend_, so the stored name always matches what the track
// was told to play. Without a skeleton the wish is stored unchecked, and rebuild() checks it once
// the animation lists exist.
void SkeletonAnimationElement::applyTrack(int track, std::string& name, std::string_view wanted, bool loop) {
    if (!skeleton_) {
        name = std::string(wanted);
        return;
    }
    // The first test is needed because "empty" is itself in the list, so hasAnimation() alone
    // would accept it as a real animation.
    if (wanted != EMPTY && hasAnimation(wanted)) {
        name = std::string(wanted);
        // Uses the stored name, not the view: a caller may have passed the element's own name,
        // whose buffer the assignment above can replace.
        skeleton_->state().setAnimation(track, name, loop);
    } else {
        name = std::string(EMPTY);
        skeleton_->state().setEmptyAnimation(track);
    }
}

void SkeletonAnimationElement::setAnim(std::string_view name) { applyTrack(0, anim_, name, loop_); }
void SkeletonAnimationElement::setBlend(std::string_view name) { applyTrack(1, blend_, name, blendLoop_); }

// The flag is only read when an animation is set on the track, so the current one is set again for
// it to take effect.
void SkeletonAnimationElement::setLoop(bool on) {
    loop_ = on;
    setAnim(std::string(anim_));
}

void SkeletonAnimationElement::setBlendLoop(bool on) {
    blendLoop_ = on;
    setBlend(std::string(blend_));
}

// Flags are stored before the tracks are set, since setAnim() and setBlend() read them. A flag
// that is not given keeps its former value.
void SkeletonAnimationElement::play(std::optional<bool> loop, std::optional<bool> blendLoop) {
    if (loop) loop_ = *loop;
    if (blendLoop) blendLoop_ = *blendLoop;
    setAnim(std::string(anim_));
    setBlend(std::string(blend_));
    start();
}

void SkeletonAnimationElement::playAnimation(std::string_view name, std::optional<bool> loop) {
    if (loop) loop_ = *loop;
    setAnim(name);
    start();
}

void SkeletonAnimationElement::blendAnimation(std::string_view name, std::optional<bool> loop) {
    if (loop) blendLoop_ = *loop;
    setBlend(name);
    start();
}

// Shared by playAt() and stopAt(). The reset also ends the blend animation, so only track 0 shapes
// the pose afterwards. An unknown name stops here, with both names "empty" and the skeleton in its
// setup pose.
void SkeletonAnimationElement::seek(std::string_view name, double ratio, std::optional<bool> loop, double timeScale) {
    reset();
    if (loop) loop_ = *loop;
    // NaN is handled apart because std::clamp would let it through into the track time.
    ratio = std::isnan(ratio) ? 0 : std::clamp(ratio, 0.0, 1.0);
    anim_ = hasAnimation(name) ? std::string(name) : std::string(EMPTY);
    if (!skeleton_ || anim_ == EMPTY) return;
    auto entry = skeleton_->state().setAnimation(0, anim_, loop_);
    if (!entry) return;
    entry->setTrackTime(entry->animationStart() + entry->animationEnd() * ratio);
    entry->setTimeScale(timeScale);
}

void SkeletonAnimationElement::playAt(std::string_view name, double ratio, std::optional<bool> loop, double timeScale) {
    seek(name, ratio, loop, timeScale);
    start();
}

// Holds the pose through a time scale of 0 and does not touch the clock, so isPlaying() can still
// be true afterwards.
void SkeletonAnimationElement::stopAt(std::string_view name, double ratio) { seek(name, ratio, std::nullopt, 0); }

void SkeletonAnimationElement::start() {
    FrameClock* clock = mainFrameClock();
    // The membership test lets start() be called repeatedly, as each play method and rebuild() do,
    // without adding the skeleton twice.
    if (skeleton_ && clock && !clock->contains(skeleton_.get())) clock->add(skeleton_);
}

void SkeletonAnimationElement::stop() {
    if (FrameClock* clock = mainFrameClock(); skeleton_ && clock) clock->remove(skeleton_.get());
}

bool SkeletonAnimationElement::isPlaying() const {
    FrameClock* clock = mainFrameClock();
    return skeleton_ && clock && clock->contains(skeleton_.get());
}

// The names are reset even without a skeleton, so one built later starts with no animation.
// Listeners go before the tracks are cleared, and the world transform is worked out last, from the
// setup pose.
void SkeletonAnimationElement::reset() {
    anim_ = std::string(EMPTY);
    blend_ = std::string(EMPTY);
    if (!skeleton_) return;
    skeleton_->state().clearAllListeners();
    skeleton_->skeleton().setToSetupPose();
    skeleton_->state().clearTracks();
    skeleton_->skeleton().updateWorldTransform();
}

Connection SkeletonAnimationElement::addOnComplete(Callback callback, int trackIndex) {
    if (!skeleton_ || !callback) return {};
    auto listener = [f = std::move(callback)](TrackEntry&) { f(); };
    // The one-argument overload passes -1, which fails this test and goes to the state's
    // listeners, as does a track with nothing on it. A listener on an entry belongs to that entry
    // alone, so setting the animation again leaves it behind.
    if (trackIndex >= 0 && trackIndex < AnimationState::MAX_TRACKS) {
        if (auto entry = skeleton_->state().current(trackIndex)) return entry->addCompleteListener(std::move(listener));
    }
    return skeleton_->state().addCompleteListener(std::move(listener));
}

bool SkeletonAnimationElement::hasAnimation(std::string_view name) const { return listed(animationNames_, name); }
bool SkeletonAnimationElement::hasSkin(std::string_view name) const { return listed(skinNames_, name); }

double SkeletonAnimationElement::getDuration(std::string_view name) const {
    // "empty" is in the name list but is no animation of the file, so it is turned away before the
    // data is asked.
    if (!skeleton_ || name == EMPTY || !hasAnimation(name)) return 0;
    return skeleton_->skeleton().data().duration(name);
}

void SkeletonAnimationElement::dispose() {
    LayoutGroup::dispose();
    stop();
}

// Leaves the clock first, because stop() needs skeleton_ to still be set. The stored skin and
// animation names are kept, so that rebuild() can apply them to the next skeleton.
void SkeletonAnimationElement::releaseSkeleton() {
    stop();
    auto old = std::move(skeleton_);
    skeleton_.reset();
    removeChild(old, Dispose::Yes);
    animationNames_.clear();
    skinNames_.clear();
}

void SkeletonAnimationElement::rebuild() {
    // Aliases may arrive before any file; there is nothing to build then.
    if (file_.isNullish()) return;
    if (skeleton_) releaseSkeleton();
    auto read = readSkeleton(file_);
    if (!read.ok()) {
        auto details = Object::make();
        details->set("element", "SkeletonAnimationElement");
        ErrorReporting::current().reportClientError("Skeleton file unreadable", read.error, std::nullopt, std::nullopt,
                                                    Value(details));
        // The old skeleton is already gone here and the name lists are empty, but the stored names
        // wait for a readable file.
        return;
    }
    auto loader = std::make_shared<AssetAttachmentLoader>(assets_, aliases_);
    skeleton_ = std::make_shared<SkeletonAnimation>(read.value, std::move(loader));

    // Sorting comes before the insertion so that "empty" stays in front: "Walk" and "idle" give
    // "empty", "idle", "Walk". The stable sort keeps names that differ only in case in file order.
    animationNames_ = read.value->animationNames();
    std::stable_sort(animationNames_.begin(), animationNames_.end(), lessIgnoringCase);
    animationNames_.insert(animationNames_.begin(), std::string(EMPTY));
    skinNames_ = read.value->skinNames();

    // The stored looks, through their setters: unknown names fall back as they would there.
    setSkin(std::string(skin_));
    setAnim(std::string(anim_));
    setBlend(std::string(blend_));
    // Applies the tracks to the pose before the skeleton joins the display list, without waiting
    // for the clock's next frame.
    skeleton_->updatePose();
    addChild(skeleton_);
    start();
}

}  // namespace lumi
