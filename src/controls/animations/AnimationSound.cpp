/*
 * Makes the delayed call that plays or stops one sound, looking up the manager at making and
 * locking it again when the call comes due.
 */
#include "controls/animations/AnimationSound.h"

#include "core/record/Coercion.h"
#include "platform/tween/Tween.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "screen/util/IEvaluator.h"

namespace lumi {

std::shared_ptr<Animation> AnimationSound::make() const {
    SoundManager* global = SoundManager::instance();
    if (!global) return nullptr;
    std::weak_ptr<MiniSoundManager> manager = global->getMiniSoundManager(soundManagerId);
    if (manager.expired()) return nullptr;
    std::string name = soundId;
    // An expression is evaluated now, not when the delay has passed, so the call uses the name as
    // it stood at making.
    if (evaluator && name.starts_with("(")) {
        name = Coercion::toText(evaluator->evaluate(Value(name)));
    }
    // Copied so that the callback does not need this definition to be alive.
    const bool stopping = stop;
    return Tween::call(delay, [manager, name, stopping](Animation&, const ValueList&) {
        auto live = manager.lock();
        if (!live) return;
        if (stopping) {
            live->stop(name);
        } else {
            live->play(name);
        }
    });
}

}  // namespace lumi
