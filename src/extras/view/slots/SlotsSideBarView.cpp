/*
 * Builds the side bar's frame around one content object and passes events on to it. Injection
 * supplies the specs, the variant flag and the slide-out signal; post-construction turns them into
 * a kind, a layout and a content; the completed layout supplies the controls, sets the content up,
 * connects the listeners and starts the tick. The content refers back to the frame, while the
 * listeners reach it weakly, so dropping it on disposal ends their calls to it.
 */
#include "extras/view/slots/SlotsSideBarView.h"

#include <string>

#include "core/signals/BaseSignal.h"
#include "extras/view/competition/SideBarCompetitionView.h"
#include "extras/view/slots/SideBarInGameView.h"
#include "extras/view/slots/SideBarOutOfGameView.h"
#include "extras/view/slots/SideBarSubView.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "screen/util/ListenerManager.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"
#include "core/schedule/MiniProcessManager.h"

namespace lumi {

SlotsSideBarView* SlotsSideBarView::live_ = nullptr;

SlotsSideBarView::SlotsSideBarView(int32_t specId) : specId_(specId) {
    // A throw here leaves live_ with the first frame, since the destructor does not run for an
    // object whose constructor threw.
    if (live_) throw Error(std::string(SINGLETON_ERROR), 0, "Error");
    live_ = this;
    setName(std::string(TOURNAMENT_NAME));
    setLayoutName(std::string(OUT_OF_GAME_LAYOUT));
}

SlotsSideBarView::~SlotsSideBarView() {
    // After this frame's disposal another one may already hold live_, and this one must not clear
    // it.
    if (live_ == this) live_ = nullptr;
}

void SlotsSideBarView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(specs_);
    Value pmx;
    // A flag that is not bound, or is not a boolean, selects the tournament variant.
    if (in.fill(pmx, "isPMX")) isPMX_ = pmx.asBool().value_or(false);
    slideOut_ = in.get<BaseSignal>(std::string(SLIDE_OUT_SIGNAL));
    injector_ = in.weak_from_this();
}

bool SlotsSideBarView::isInTournament() const { return spec_ && spec_->tournament; }

void SlotsSideBarView::postConstruct() {
    BaseLayoutView::postConstruct();
    if (postConstructed_) return;
    postConstructed_ = true;
    if (!spec_ && specId_ != NO_SPEC && specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
    if (isPMX_) {
        kind_ = ContentKind::Competition;
        setName(std::string(COMPETITION_NAME));
        setLayoutName(std::string(IN_GAME_LAYOUT));
    } else {
        kind_ = isInTournament() ? ContentKind::InGame : ContentKind::OutOfGame;
        setName(std::string(TOURNAMENT_NAME));
        setLayoutName(std::string(kind_ == ContentKind::InGame ? IN_GAME_LAYOUT : OUT_OF_GAME_LAYOUT));
    }
    // Made here and not in the constructor, where the virtual makeContent would not reach an
    // override. kind_ must be set first.
    content_ = makeContent(kind_);
    if (auto in = injector_.lock(); in && content_) content_->inject(*in);
}

std::shared_ptr<SideBarSubView> SlotsSideBarView::makeContent(ContentKind kind) {
    switch (kind) {
        case ContentKind::InGame: return std::make_shared<SideBarInGameView>(*this);
        case ContentKind::OutOfGame: return std::make_shared<SideBarOutOfGameView>(*this);
        case ContentKind::Competition: return std::make_shared<SideBarCompetitionView>(*this);
    }
    return nullptr;
}

void SlotsSideBarView::registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) {
    BaseLayoutView::registerResources(ownBundle);
    // The machine icons of the tournament contents.
    if (!isPMX_) registerBundle(CARDS_BUNDLE);
}

void SlotsSideBarView::layoutComplete() {
    BaseLayoutView::layoutComplete();
    tabButton_ = getButton("TabButton", true);
    prizeToggle_ = getControlAs<ui::ToggleButton>("DisplayToggle");
    prizeToggleGraphic_ = getControlAs<ui::ToggleButton>("DisplayToggleGraphic");
    timerLabel_ = getLabel("TimerLabel", true);
    mirrorToggle();
    const std::weak_ptr<SideBarSubView> weak = content_;
    auto onTab = [weak] {
        if (auto content = weak.lock()) content->onTabButton();
    };
    // The controls are looked up before this call so that the content finds them through the
    // frame. The first tick comes last, after setup and listeners.
    if (content_) content_->onSetup();
    if (tabButton_) {
        listenerManager().addEventListener<Event>(*tabButton_, ui::Button::TRIGGERED, [onTab](Event&) { onTab(); });
    }
    if (prizeToggle_) {
        listenerManager().addEventListener<Event>(*prizeToggle_, Event::CHANGE, [this, weak](Event&) {
            // The graphic follows before the content hears of the change, so the content sees both
            // toggles agree.
            mirrorToggle();
            if (auto content = weak.lock()) content->onDisplayToggle();
        });
    }
    if (slideOut_) listenerManager().addSignalListener(*slideOut_, [onTab](const ValueList&) { onTab(); });
    if (content_) content_->onTick();
}

// Copies the state one way, from the toggle to its graphic; layoutComplete also calls it once so
// that they agree before the first change.
void SlotsSideBarView::mirrorToggle() {
    if (prizeToggle_ && prizeToggleGraphic_) prizeToggleGraphic_->setIsSelected(prizeToggle_->isSelected());
}

void SlotsSideBarView::playFtue(std::string_view name) {
    const auto& scheduler = viewProcessManager();
    if (!scheduler) return;
    // Neither of the pair may still run under its tracked name when the next one starts.
    scheduler->killTween(ON_SHOW_FTUE);
    scheduler->killTween(ON_HIDE_FTUE);
    if (auto played = playAnimation(name)) scheduler->addTween(name, played);
}

void SlotsSideBarView::onDispose() {
    // The place is freed at disposal, so a new frame can be made while something still holds this
    // one.
    if (live_ == this) live_ = nullptr;
    BaseLayoutView::onDispose();
    content_.reset();
}

}  // namespace lumi
