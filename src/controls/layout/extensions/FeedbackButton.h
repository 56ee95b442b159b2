#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/layout/extensions/ClickFeedback.h"
#include "controls/layout/extensions/TextRendererFactory.h"
#include "platform/event/ScopedConnection.h"
#include "platform/ui/Button.h"
#include "screen/layout/IPlaysSounds.h"
#include "screen/layout/IRecordsStats.h"

namespace lumi {

// A kit button (push or toggle) as layouts make it: it plays its click sound and records its
// statistics counter on every "triggered" (see ClickFeedback), and takes its label's text
// renderer from a factory object.
//
// Each listener is subscribed when its service is first handed over and unsubscribed when
// none is, so that the layout builder, which hands the sound manager and then the statistics
// controller to an element as it makes it, puts the sound first, then the statistics, then
// the screen's own handlers. Handing over the same service again subscribes nothing more.
template <class Base>
class FeedbackButton : public Base, public IPlaysSounds, public IRecordsStats {
public:
    std::shared_ptr<MiniSoundManager> soundManager() const override { return feedback_.soundManager(); }
    void setSoundManager(std::shared_ptr<MiniSoundManager> manager) override {
        const bool any = manager != nullptr;
        feedback_.setSoundManager(std::move(manager));
        follow(soundListener_, any, [this] { feedback_.playClickSound(); });
    }
    std::shared_ptr<IStatsController> statsController() const override { return feedback_.statsController(); }
    void setStatsController(std::shared_ptr<IStatsController> controller) override {
        const bool any = controller != nullptr;
        feedback_.setStatsController(std::move(controller));
        follow(statsListener_, any, [this] { feedback_.recordCounter(); });
    }

    // The id of the sound played on each trigger ("Click" unless set); none, "" or "null":
    // silent.
    const std::optional<std::string>& clickSound() const { return feedback_.clickSound(); }
    void setClickSound(std::optional<std::string> sound) { feedback_.setClickSound(std::move(sound)); }
    const std::shared_ptr<Counter>& counter() const { return feedback_.counter(); }
    void setCounter(std::shared_ptr<Counter> counter) { feedback_.setCounter(std::move(counter)); }
    double sampleRate() const { return feedback_.sampleRate(); }
    void setSampleRate(double rate) { feedback_.setSampleRate(rate); }

    // Sets the kit's label factory to the object's renderers; none clears it (the kit's
    // default renderer).
    const std::shared_ptr<const TextRendererFactory>& labelFactoryObject() const { return labelFactoryObject_; }
    void setLabelFactoryObject(std::shared_ptr<const TextRendererFactory> factory) {
        labelFactoryObject_ = std::move(factory);
        this->setLabelFactory(TextRendererFactory::functionOf(labelFactoryObject_));
    }

    // "triggered" (not bubbling), as a tap dispatches it: the sound, the statistics and the
    // screen's handlers follow; a toggle keeps its selection.
    void click() { this->dispatchEventWith(ui::Button::TRIGGERED, false); }

protected:
    explicit FeedbackButton(ClickFeedback::CounterRule rule) : feedback_(rule) {}

private:
    template <class F>
    void follow(ScopedConnection& listener, bool subscribed, F&& action) {
        if (!subscribed) {
            listener.disconnect();
        } else if (!listener.connected()) {
            // The button's own event: the listener goes with the button.
            listener = this->addEventListener(ui::Button::TRIGGERED, [action = std::forward<F>(action)](Event&) { action(); });
        }
    }

    ClickFeedback feedback_;
    ScopedConnection soundListener_;
    ScopedConnection statsListener_;
    std::shared_ptr<const TextRendererFactory> labelFactoryObject_;
};

}  // namespace lumi
