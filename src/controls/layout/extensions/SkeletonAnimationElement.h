#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Value.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/util/ISkeletalAnimationElement.h"

namespace lumi {

class IAssetMediator;
class SkeletonAnimation;
class SkeletonTextureAlias;

// A layout element that shows one skeleton of the skeletal runtime, with a skin, a main
// animation on track 0 and a blend animation on track 1. "empty" names no animation.
//
// The skeleton is built from the skeleton file (a parsed object, its JSON text or its bytes)
// whenever the file or the texture aliases change, and then wears the stored skin and plays the
// stored animations; attachment textures are found through the view's asset lookup under the
// alias of their path. A file the runtime cannot read is reported as a client error and leaves
// the element without a skeleton. Without a skeleton the names are only stored.
//
// Advancing means being on the main scheduler's frame clock; disposal stops it.
class SkeletonAnimationElement : public ui::LayoutGroup, public ISkeletalAnimationElement, public IAnimationStoppable {
public:
    static constexpr std::string_view EMPTY = "empty";

    explicit SkeletonAnimationElement(std::shared_ptr<IAssetMediator> assets = nullptr);
    ~SkeletonAnimationElement() override;

    const Value& file() const { return file_; }
    void setFile(const Value& file);
    const std::shared_ptr<SkeletonTextureAlias>& textureAliases() const { return aliases_; }
    void setTextureAliases(std::shared_ptr<SkeletonTextureAlias> aliases);
    // The file and a new alias map over the object, with one rebuild.
    void setFileAndAliases(const Value& file, const Value& aliasMap);

    const std::string& skin() const { return skin_; }
    // Taken only when the skeleton has a skin of that name: the skeleton wears it and its slots
    // return to the setup pose. Otherwise nothing changes.
    void setSkin(std::string_view name) override;
    const std::string& anim() const { return anim_; }
    // With a skeleton: a known name plays on track 0 (with `loop`), any other name becomes
    // "empty" and the track plays the empty animation. Without one the name is only stored.
    void setAnim(std::string_view name);
    const std::string& blend() const { return blend_; }
    void setBlend(std::string_view name);
    bool loop() const { return loop_; }
    // Stores the flag and plays the track's animation again from its start.
    void setLoop(bool on);
    bool blendLoop() const { return blendLoop_; }
    void setBlendLoop(bool on);

    // Sets the flags given, plays both tracks again and starts advancing.
    void play(std::optional<bool> loop = {}, std::optional<bool> blendLoop = {});
    void playAnimation(std::string_view name, std::optional<bool> loop = {}) override;
    void blendAnimation(std::string_view name, std::optional<bool> loop = {});
    // Shows the main animation at the ratio of its length (clamped to [0, 1]), then advances
    // with the time scale. Drops every completion listener first.
    void playAt(std::string_view name, double ratio, std::optional<bool> loop = {}, double timeScale = 1);
    std::string_view currentAnimation() const override { return anim_; }
    void playAnimationAt(std::string_view name, double ratio, std::optional<bool> loop, double timeScale) override {
        playAt(name, ratio, loop, timeScale);
    }
    // The same, held at that point (time scale 0).
    void stopAt(std::string_view name, double ratio);

    void start();
    void stop();
    bool isPlaying() const;

    // Drops every completion listener, returns to the setup pose, clears the tracks and sets
    // both animations to "empty". It goes on advancing.
    void reset() override;
    void stopAnimation() override { reset(); }

    // On the completion of that track's current entry when the track has one, else on every
    // track's (the state's). Nothing without a skeleton. The connection removes the listener.
    Connection addOnComplete(Callback callback) override { return addOnComplete(std::move(callback), -1); }
    Connection addOnComplete(Callback callback, int trackIndex);
    static void removeOnComplete(Connection& listener) { listener.disconnect(); }

    bool hasAnimation(std::string_view name) const override;
    bool hasSkin(std::string_view name) const;
    // Seconds, from the skeleton file; 0 for "empty" and for names the skeleton lacks.
    double getDuration(std::string_view name) const override;
    // "empty", then the skeleton's animations sorted without regard to case.
    const std::vector<std::string>& animationNames() const { return animationNames_; }
    // In file order.
    const std::vector<std::string>& skinNames() const { return skinNames_; }
    const std::shared_ptr<SkeletonAnimation>& skeleton() const { return skeleton_; }

    void dispose() override;

private:
    void rebuild();
    void releaseSkeleton();
    void applyTrack(int track, std::string& name, std::string_view wanted, bool loop);
    void seek(std::string_view name, double ratio, std::optional<bool> loop, double timeScale);

    std::shared_ptr<IAssetMediator> assets_;
    std::shared_ptr<SkeletonTextureAlias> aliases_;
    Value file_;
    std::string skin_ = "default";
    std::string anim_ = std::string(EMPTY);
    std::string blend_ = std::string(EMPTY);
    bool loop_ = false;
    bool blendLoop_ = false;
    std::shared_ptr<SkeletonAnimation> skeleton_;
    std::vector<std::string> animationNames_;
    std::vector<std::string> skinNames_;
};

}  // namespace lumi
