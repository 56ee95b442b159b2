/*
 * Fills a slot with one machine's details on top of the base look. onSetup runs the base first,
 * which picks the texture and hides the description, then settles the badge, the meter, the
 * description and the lock from the card data, whose presence is a precondition. The odometer is
 * made during set-up and killed at tear-down, or by the destructor if it is still there then.
 */
#include "lobby/mediator/lobby/SlotsMediator.h"

#include <cctype>

#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/util/ProgressiveOdometer.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/service/ISlotsService.h"

namespace lumi::lobby {

SlotsMediator::~SlotsMediator() {
    if (odometer_) odometer_->kill();
}

void SlotsMediator::supply(Injector& injector) { injector.fill(progressives_); }

void SlotsMediator::setTexture() {
    const std::string& theme = spec()->theme;
    showTexture(hasTexture(index(), theme) ? getTexture(index(), theme) : getTexture(index(), MISSING));
}

void SlotsMediator::onSetup() {
    Mediator::onSetup();
    if (auto badge = member(MYSTERY_JACKPOT)) badge->setVisible(spec()->hasMysteryJackpot);
    showMeter();
    showDescription();
    showLock(spec()->locked, spec()->minLevel);
}

void SlotsMediator::showMeter() {
    auto meter = member(PROGRESSIVE_METER);
    // A machine flagged as progressive but with an empty list is treated as having no jackpots,
    // which keeps progressives[0] below in range.
    if (!spec()->hasProgressives || spec()->progressives.empty()) {
        if (meter) meter->setVisible(false);
        return;
    }
    auto page = view();
    auto odometer = page ? page->getOdometerFromGroup(PROGRESSIVE_AMOUNT, index()) : nullptr;
    if (odometer) {
        odometer->setText(ProgressiveOdometer::NO_DATA_TEXT);
        odometer_ = std::make_shared<ProgressiveOdometer>(odometer, spec()->specId, spec()->progressives[0], 0);
        odometer_->setProcessManager(processManager());
        odometer_->setSlotsProgressiveService(progressives_);
        odometer_->sync();
    }
    if (meter) meter->setVisible(true);
}

void SlotsMediator::showDescription() {
    auto desc = gameDesc();
    if (!desc) return;
    // The plate is the label's parent, unless the label sits on the page itself.
    auto plate = desc->parent();
    // Without this, an empty description on a label placed directly on the page would hide the
    // whole page.
    if (plate.get() == view().get()) plate.reset();
    const std::string& text = spec()->desc;
    if (text.empty()) {
        desc->setVisible(false);
        if (plate) plate->setVisible(false);
        return;
    }
    std::string upper = text;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which bytes above 127 give where char is signed.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    desc->setText(upper);
    desc->setVisible(true);
    if (plate) plate->setVisible(true);
}

void SlotsMediator::onTearDown() {
    Mediator::onTearDown();
    if (odometer_) odometer_->kill();
    odometer_.reset();
}

}  // namespace lumi::lobby
