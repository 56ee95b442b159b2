#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

class AnimationManager;
class IClock;
class INumericalFormatter;
class ReflectRegistry;

// What every screen takes at construction, before the composition root injects it: the by-name
// class registry its layouts and data models are built from, the clock its load time is
// measured on and the maker of its animation manager. The composition root sets them at
// start-up; a test sets its own and resets them afterwards. Without a registry set, screens
// share an empty one (layouts then build nothing but fail with the missing class); without a
// clock, the machine's; without a manager factory, the bookkeeping manager, whose animations
// play nothing (the animation engine of the controls library sets its own).
class ScreenServices {
public:
    static std::shared_ptr<ReflectRegistry> registry();
    static bool hasRegistry();
    static void setRegistry(std::shared_ptr<ReflectRegistry> registry);
    // The clock must outlive every screen made while it is set.
    static const IClock& clock();
    static void setClock(const IClock* clock);
    // Makes the number formatter a screen writes amounts with, for a magnitude abbreviation
    // (the empty text: amounts in full). Until the controls library sets its own, the least
    // formatter: whole numbers, grouped, never abbreviated.
    using NumberFormatterFactory = std::function<std::shared_ptr<INumericalFormatter>(const std::string& abbreviation)>;
    static std::shared_ptr<INumericalFormatter> makeNumberFormatter(const std::string& abbreviation);
    // None puts the least formatter back.
    static void setNumberFormatterFactory(NumberFormatterFactory factory);
    using AnimationManagerFactory = std::function<std::unique_ptr<AnimationManager>()>;
    // A new manager from the factory set, or the bookkeeping manager without one.
    static std::unique_ptr<AnimationManager> makeAnimationManager();
    static void setAnimationManagerFactory(AnimationManagerFactory factory);
    static bool hasAnimationManagerFactory();
    // All back to their defaults.
    static void reset();
};

}  // namespace lumi
