#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "controls/layout/extensions/BangUp.h"
#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "platform/event/Event.h"
#include "platform/value/NumberText.h"
#include "screen/util/IOdometer.h"

namespace lumi {

// What both odometers share, over the display element that shows their text (a text field or
// a label): every member of IOdometer but the text, the visibility and the formatter is the
// element's own count engine's; each new value is written through the formatter (in plain
// decimal without one), and each end of a count dispatches "complete" (not bubbling), also
// when a quick finish, a new target or a forced amount ends it.
template <typename Base>
class OdometerElement : public Base, public IOdometer {
public:
    template <typename... A>
    explicit OdometerElement(A&&... args)
        : Base(std::forward<A>(args)...), formatter_(std::make_shared<DefaultNumberFormatter>()) {
        bangUp_.setOnValueChange([this](double amount) { onOdometerValueChange(amount); });
        bangUp_.setOnComplete([this] { onOdometerComplete(); });
    }

    std::string text() const override { return Base::text(); }
    void setText(std::string text) override { Base::setText(std::move(text)); }
    bool visible() const override { return Base::visible(); }
    void setVisible(bool visible) override { Base::setVisible(visible); }

    std::shared_ptr<sounds::BaseSoundManager> soundManager() const override { return bangUp_.soundManager(); }
    void setSoundManager(std::shared_ptr<sounds::BaseSoundManager> manager) override {
        bangUp_.setSoundManager(std::move(manager));
    }
    void setBangups(const Value& steps) override { bangUp_.setBangups(steps); }
    std::shared_ptr<INumericalFormatter> formatter() const override { return formatter_; }
    // Shows the current value through the new formatter at once, even when it did not change.
    void setFormatter(std::shared_ptr<INumericalFormatter> formatter) override {
        formatter_ = std::move(formatter);
        // Nothing shown yet: nothing to write again.
        if (!std::isnan(bangUp_.value())) onOdometerValueChange(bangUp_.value());
    }
    double duration() const override { return bangUp_.duration(); }
    void setDuration(double seconds) override { bangUp_.setDuration(seconds); }
    double value() const override { return bangUp_.value(); }
    void setValue(double amount) override { bangUp_.setValue(amount); }
    double target() const override { return bangUp_.target(); }
    void setTarget(double amount) override { bangUp_.setTarget(amount); }
    std::string introSound() const override { return bangUp_.introSound(); }
    void setIntroSound(std::string sound) override { bangUp_.setIntroSound(std::move(sound)); }
    bool isPaused() const override { return bangUp_.isPaused(); }
    void setPaused(bool paused) override { bangUp_.setPaused(paused); }
    void setTotalBetAmountProvider(std::function<double()> provider) override {
        bangUp_.setTotalBetAmountProvider(std::move(provider));
    }
    bool isPlaying() const override { return bangUp_.isPlaying(); }
    void quickBang() override { bangUp_.quickBang(); }
    void force(double amount) override { bangUp_.force(amount); }

    BangUp& bangUp() { return bangUp_; }
    const BangUp& bangUp() const { return bangUp_; }

protected:
    void onOdometerValueChange(double amount) {
        setText(formatter_ ? formatter_->format(amount) : NumberText::format(amount));
    }
    void onOdometerComplete() { this->dispatchEventWith(Event::COMPLETE); }

private:
    std::shared_ptr<INumericalFormatter> formatter_;
    BangUp bangUp_;
};

}  // namespace lumi
