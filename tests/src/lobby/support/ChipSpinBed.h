#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/view/ChipSpinTarget.h"
#include "core/view/IChipSpinView.h"
#include "lobby/layout/extensions/ChipSpin.h"
#include "lobby/util/LobbyClasses.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/TweenClock.h"
#include "screen/util/IParticleEmitter.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// The time of the chip-spin tests, in seconds since the flight was asked for.
inline double& flightClock() {
    static double now = 0;
    return now;
}

// A particle emitter that writes down when it starts and stops.
class RecordingEmitter : public Sprite, public IParticleEmitter {
public:
    void start(double duration) override {
        starts.push_back(flightClock());
        durations.push_back(duration);
    }
    void stop(bool clear) override {
        stops.push_back(flightClock());
        cleared = cleared || clear;
    }
    std::vector<double> starts, stops;
    std::vector<double> durations;  // of each start: 0 for the configuration's own
    bool cleared = false;
};

// A HUD bar as the overlay sees it: its chip counter "CreditChip" at a stage point of its own,
// and the times of its bounces and count-ups.
class RecordingTarget : public ChipSpinTarget {
public:
    explicit RecordingTarget(Rank rank, Point at = {700, 20}) : place(rank, *this) {
        chip->setX(at.x);
        chip->setY(at.y);
    }
    std::shared_ptr<DisplayObject> chipSpinTarget() const override { return chip; }
    void playChipBounce() override { bounces.push_back(flightClock()); }
    void bangUpChips(double chips, double duration) override { bangUps.push_back({flightClock(), chips, duration}); }

    struct BangUp {
        double at, chips, duration;
    };
    std::shared_ptr<Sprite> chip = std::make_shared<Sprite>();
    std::vector<double> bounces;
    std::vector<BangUp> bangUps;
    Registration place;
};

// The chip-spin overlay on "overlay", built from the bundle "ChipSpin": its "Default_layout"
// holds the elements the test describes (tagged "ChipSpin", "Spin0", "Spin1", ... at
// (10, 20)), each with the burst and its chips, each chip holding a picture and its emitter.
// Emitters record; random draws give 0.5 of their range.
class ChipSpinBed : public ScreenTest {
protected:
    ChipSpinBed() {
        TweenClock::global().killAll();
        flightClock() = 0;
        registerControlsElements(*registry);
        registerLobbyElements(*registry);
        if (!registry->findClass("test.RecordingEmitter")) {
            registry->add(ReflectClassBuilder<RecordingEmitter>("test.RecordingEmitter")
                              .group(kLayoutElements)
                              .extends<Sprite>()
                              .constructor<>());
        }
    }
    ~ChipSpinBed() override {
        if (overlay) {
            overlay->removeFromParent();
            frame();
            overlay->dispose();
        }
        IChipSpinView::setInstance({});
        TweenClock::global().killAll();
    }

    static std::string chip(bool emitter = true) {
        return sprite("ChipSpin", quad("Picture") +
                                      (emitter ? R"(, {"cls": "test.RecordingEmitter", "params": {"name": "ChipParticle"}, "customParams": {}})"
                                               : ""));
    }
    // An element of that many chips.
    static std::string element(int index, int chips) {
        std::string children = R"({"cls": "test.RecordingEmitter", "params": {"name": "Burst"}, "customParams": {}})";
        for (int i = 0; i < chips; ++i) children += ", " + chip();
        return R"({"cls": "layout.extensions.ChipSpin", "params": {"name": "Spin)" + std::to_string(index) +
               R"(", "x": 10, "y": 20}, "customParams": {"tag": "ChipSpin"}, "children": [)" + children + "]}";
    }
    // The overlay with one element per entry, of that many chips, its layout complete.
    std::shared_ptr<ChipSpinView> openOverlay(const std::vector<int>& chipsPerElement) {
        std::string children;
        for (std::size_t i = 0; i < chipsPerElement.size(); ++i)
            children += (i ? ", " : "") + element(static_cast<int>(i), chipsPerElement[i]);
        readyBundle("ChipSpin", {{"Default_layout", layout(children)}});
        overlay = std::make_shared<ChipSpinView>();
        IChipSpinView::setInstance(std::static_pointer_cast<IChipSpinView>(overlay));
        add(overlay, "overlay");
        frameUntil([&] { return overlay->isLoaded() || overlay->tornDown(); }, 20);
        return overlay;
    }

    // Moves the frame clock and the tween clock on together, a hundredth of a second at a
    // time, and calls `look` after each step.
    template <typename F>
    void run(double seconds, F&& look) {
        const int steps = static_cast<int>(seconds * 100 + 0.5);
        for (int i = 0; i < steps; ++i) {
            ++ticks_;
            flightClock() = ticks_ / 100.0;
            bed.mainClock->advanceTime(0.01);
            TweenClock::global().advance(0.01);
            look();
        }
    }
    void run(double seconds) {
        run(seconds, [] {});
    }

    ChipSpin& spin(int index) const { return *overlay->chipSpins().at(static_cast<std::size_t>(index)); }
    RecordingEmitter& emitter(const std::shared_ptr<DisplayObject>& object) const {
        return *std::dynamic_pointer_cast<RecordingEmitter>(object);
    }
    int reportsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& report : reports->reports) n += report.name == name;
        return n;
    }

    std::shared_ptr<RecordingErrorReporter> reports = RecordingErrorReporter::install();
    ErrorReportingReset resetReporting;
    ScopedRandomSources halves{std::make_shared<SequenceRandomSource>(std::vector<double>{0.5})};
    std::shared_ptr<ChipSpinView> overlay;
    int ticks_ = 0;
};

}  // namespace lumi::testing
