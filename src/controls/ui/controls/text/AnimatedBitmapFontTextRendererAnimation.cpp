// The characters' animations: made per kind, counted down by hooked completion handlers,
// finished early when the text changes, and the idle animation after the last in-animation.
#include <algorithm>
#include <cmath>
#include <string>

#include "controls/animations/util/ControlsAnimationUtil.h"
#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "core/error/ErrorReporting.h"
#include "platform/display/DisplayObject.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/Timeline.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

const char* kindName(int kind) { return kind == 0 ? "in" : kind == 1 ? "out" : "idle"; }

// Brings every animation of the timeline to its end, their completion handlers running, and
// takes them off.
void finishTimeline(Timeline& timeline, bool suppressEvents) {
    for (const auto& child : timeline.children(false)) child->jumpToEnd(suppressEvents);
    timeline.clear();
}

}  // namespace

void AnimatedBitmapFontTextRenderer::stopIdle() {
    // Back to where each character was placed: an endless animation has no end to jump to, and
    // a character carried over to the next text must not keep a pose of its idle animation.
    for (const auto& child : idleTimeline_->children(false)) child->seek(0, true);
    idleTimeline_->clear();
}

void AnimatedBitmapFontTextRenderer::animationPass() {
    finishAnimations();
    if (!animate_) {
        removeOldCharacters();
        return;
    }
    outCount_ = makeAnimations(old_, current_, outStagger_, outFactory_, outTemplate_, *outTimeline_, Kind::Out);
    if (!outFactory_ && !outTemplate_) removeOldCharacters();
    inCount_ = makeAnimations(current_, old_, inStagger_, inFactory_, inTemplate_, *inTimeline_, Kind::In);
}

int AnimatedBitmapFontTextRenderer::makeAnimations(const Images& images, const Images& others, double stagger,
                                                   const Factory& factory, const std::shared_ptr<Animation>& tmpl,
                                                   Timeline& timeline, Kind kind) {
    if (images.empty() || (!factory && !tmpl)) return 0;
    const bool backwards = stagger < 0;
    const int count = static_cast<int>(images.size());
    std::vector<std::shared_ptr<Animation>> made;
    for (int k = 0; k < count; ++k) {
        const int i = backwards ? count - 1 - k : k;
        const auto& image = images[static_cast<std::size_t>(i)];
        if (skipSameCharacter_ && i < static_cast<int>(others.size()) &&
            textureOf(*others[static_cast<std::size_t>(i)]) == textureOf(*image))
            continue;
        std::shared_ptr<Animation> animation;
        if (factory) {
            animation = factory(image);
        } else {
            animation = ControlsAnimationUtil::clone(tmpl, image);
            if (animation) animation->resume();
        }
        if (!animation) {
            // The kind plays nothing for this change: what was made for earlier characters is
            // brought to its end state and dropped, so that no character stays half moved,
            // and old characters do not wait for out-animations that never come.
            for (const auto& a : made) {
                a->jumpToEnd(true);
                a->kill();
            }
            if (kind == Kind::Out) removeOldCharacters();
            DebugTrace::write(std::string("[ERROR] AnimatedBitmapFontTextRenderer: no ") + kindName(static_cast<int>(kind)) +
                              " animation for character " + std::to_string(i) + "; none of this change plays");
            auto details = Object::make();
            details->set("kind", kindName(static_cast<int>(kind)));
            details->set("character", i);
            ErrorReporting::current().reportClientError("Character animation missing", "a factory made no animation",
                                                        std::nullopt, std::nullopt, Value(details));
            return 0;
        }
        if (kind != Kind::Idle) hook(*animation, i, kind);
        // One animation handed out for several characters is placed and counted once.
        if (std::find(made.begin(), made.end(), animation) == made.end()) made.push_back(std::move(animation));
    }
    timeline.add(made, TimelinePosition(0), Timeline::Align::Normal, std::abs(stagger));
    timeline.restart();
    return static_cast<int>(made.size());
}

void AnimatedBitmapFontTextRenderer::hook(Animation& animation, int index, Kind kind) {
    const void* tag = kind == Kind::Out ? &outTag_ : &inTag_;
    const TweenCallback& existing = animation.callback(TweenEvent::Complete);
    if (existing.tag == tag) {
        // Already ours: only the character's index changes; the chain behind it stays.
        ValueList params = existing.params;
        if (params.empty()) params.emplace_back();
        params[0] = Value(index);
        animation.setCallbackParams(TweenEvent::Complete, std::move(params));
        return;
    }
    TweenCallback previous = existing;
    std::weak_ptr<AnimatedBitmapFontTextRenderer> self =
        std::static_pointer_cast<AnimatedBitmapFontTextRenderer>(sharedFromThis());
    TweenCallback::Function handler;
    if (kind == Kind::Out) {
        handler = [self, previous](Animation& a, const ValueList& params) {
            auto renderer = self.lock();
            const int at = params.empty() ? -1 : static_cast<int>(params[0].asNumber().value_or(-1));
            if (renderer) {
                renderer->outDone(at, previous, a);
            } else if (previous) {
                previous.function(a, previous.params);
            }
        };
    } else {
        handler = [self, previous](Animation& a, const ValueList&) {
            if (auto renderer = self.lock()) {
                renderer->inDone(previous, a);
            } else if (previous) {
                previous.function(a, previous.params);
            }
        };
    }
    animation.setCallback(TweenEvent::Complete, TweenCallback{std::move(handler), ValueList{Value(index)}, tag});
}

void AnimatedBitmapFontTextRenderer::outDone(int index, const TweenCallback& previous, Animation& animation) {
    if (--outCount_ == 0) {
        if (outComplete_) outComplete_();
        if (inCount_ == 0 && complete_) complete_();
    }
    if (previous) previous.function(animation, previous.params);
    if (index < 0 || index >= static_cast<int>(old_.size())) return;
    const auto image = old_[static_cast<std::size_t>(index)];
    if (image->parentPointer() == this && !isCurrent(image.get())) removeChild(image);
}

void AnimatedBitmapFontTextRenderer::inDone(const TweenCallback& previous, Animation& animation) {
    if (--inCount_ == 0) {
        if (inComplete_) inComplete_();
        if (outCount_ == 0 && complete_) complete_();
        startIdle();
    }
    if (previous) previous.function(animation, previous.params);
}

void AnimatedBitmapFontTextRenderer::finishAnimations() {
    const int32_t in = inCount_, out = outCount_;
    inCount_ = outCount_ = 0;
    if (in > 0 && inComplete_) inComplete_();
    if (out > 0 && outComplete_) outComplete_();
    if ((in > 0 || out > 0) && complete_) complete_();
    // The handlers that run now find the counts at 0 and fire nothing; the out handlers still
    // take their old characters off.
    finishTimeline(*inTimeline_, false);
    finishTimeline(*outTimeline_, false);
    stopIdle();
}

void AnimatedBitmapFontTextRenderer::startIdle() {
    // On a timeline of its own: this runs inside the last in-animation's completion, while the
    // in timeline is rendering.
    stopIdle();
    makeAnimations(current_, {}, idleStagger_, idleFactory_, idleTemplate_, *idleTimeline_, Kind::Idle);
}

}  // namespace lumi
