#pragma once

#include <memory>

namespace lumi {
class BaseProcessManager;
class ConsoleModel;
class LoaderContext;
class Mixer;
class TweenClock;
}  // namespace lumi

namespace lumi::sounds {

class ISoundResourceLoader;

// What sounds and sound managers are built with. Each member may be missing in a test that
// does not need it, with the fallback named beside it.
struct SoundServices {
    // Where decoded sounds and streams play; none: streams stay silent and the master volume
    // reads 0.
    std::shared_ptr<Mixer> mixer;
    // What streams fetch their files through; none: a stream never starts.
    std::shared_ptr<LoaderContext> loaders;
    // The resource manager; none: every load by url fails at once and urls stay undecorated.
    std::shared_ptr<ISoundResourceLoader> resources;
    // The clock fades run on; none: the tween library's global clock. A stop's fade-out holds
    // its sound on this clock until it ends (or the clock kills it).
    std::shared_ptr<TweenClock> tweens;
    // Where delayed starts are scheduled (held weakly); none: the application's scheduler.
    std::weak_ptr<BaseProcessManager> scheduler;
    // The console log; none: the application's console.
    std::shared_ptr<ConsoleModel> console;
};

}  // namespace lumi::sounds
