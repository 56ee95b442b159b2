/*
 * Connects the lobby view to its signals and buttons and takes the screen through its arrival.
 * Injection fills the services, getView keeps the view weakly for the later steps,
 * registerListeners ties signals and buttons to mediator methods, and layoutComplete builds the
 * lists, shows the main one and last applies the section the view was opened for. The listeners
 * hold the mediator weakly, so a signal that outlives it does nothing. A section is always applied
 * before its card is looked up, because the lookup covers only the list on screen.
 */
#include "lobby/mediator/lobby/LobbyMediator.h"

#include "core/controller/IStatsController.h"
#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/util/SkeletonListBuild.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/view/lobby/ILobbyControls.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"
#include "platform/value/Object.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"

namespace lumi {
namespace {

// A listener that reaches the mediator while it lives.
template <class F>
ListenerManager::SignalListener whileAlive(const std::shared_ptr<BaseLayoutViewMediator>& self, F step) {
    // A strong pointer here would let the signal keep the mediator alive through its own listener.
    // The locked pointer holds the mediator until the step returns. The downcast is unchecked, so
    // self has to be a LobbyMediator.
    std::weak_ptr<BaseLayoutViewMediator> weak = self;
    return ListenerManager::signalListener([weak, step](const ValueList& values) {
        if (auto me = std::static_pointer_cast<LobbyMediator>(weak.lock())) step(*me, values);
    });
}

// Lets a listener read an argument the sender left out: an index past the end gives a shared empty
// value instead of reading outside the list. The result refers into the list, so it must not
// outlive it.
const Value& at(const ValueList& values, std::size_t index) {
    static const Value none;
    return index < values.size() ? values[index] : none;
}

// A null section stays distinct from any text: an empty optional equals none of the section names,
// so applySection then leaves the shown list as it is.
std::optional<std::string> sectionOf(const Value& value) {
    if (value.isNullish()) return std::nullopt;
    return Coercion::toText(value);
}

}  // namespace

void LobbyMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(player_);
    in.fill(stats_);
    in.fill(errors_);
    in.fill(messageBox_);
    in.fill(scheduler_);
    in.fill(layers_);
    in.fill(progress_);
    in.fill(tournaments_);
    in.fill(progressives_);
    in.fill(gameInteractive_, "GameInteractiveSignal");
    in.fill(showLoading_, "ShowLoadingViewSignal");
    in.fill(hideLoading_, "HideLoadingViewSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    // These two have classes of their own.
    std::shared_ptr<GoToGameSignal> goToGame;
    // The field is a plain BaseSignal pointer, so the fill goes through a local of the signal's
    // own class. When the fill reports false the field stays null, and registerListeners then adds
    // no listener for it.
    if (in.fill(goToGame, "GoToGameSignal")) goToGame_ = goToGame;
    std::shared_ptr<GoToLobbySignal> goToLobby;
    if (in.fill(goToLobby, "GoToLobbySignal")) goToLobby_ = goToLobby;
    in.fill(playVideoPoker_, "PlayVideoPokerSignal");
    in.fill(playBlackjack_, "PlayBlackjackSignal");
    in.fill(goToTournaments_, "GoToTournamentsSignal");
    sources_ = LobbyListSources::fromInjector(in);
    in.fill(loadStartTime_, "loadStartTime");
}

// Until this has found a view, lobby() returns null and the methods that need the view return
// early.
std::shared_ptr<BaseLayoutView> LobbyMediator::getView() {
    auto view = injectedView<LobbyView>();
    view_ = view;
    return view;
}

std::shared_ptr<LobbyView> LobbyMediator::lobby() const { return view_.lock(); }

// The step takes no arguments, so the event itself is dropped. The same weak hold as in whileAlive
// applies.
ListenerManager::EventListener<> LobbyMediator::onEvent(void (LobbyMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    return ListenerManager::eventListener([weak, step](Event&) {
        if (auto me = std::static_pointer_cast<LobbyMediator>(weak.lock())) ((*me).*step)();
    });
}

void LobbyMediator::registerListeners() {
    auto view = lobby();
    if (!view) return;
    auto self = shared_from_this();
    addNamedSignal(*view->specSelectedSignal(),
                   whileAlive(self, [](LobbyMediator& m, const ValueList& v) { m.route(Coercion::toInt32(at(v, 0))); }),
                   "specSelectedSignal");
    // The game id is optional and -1 stands for none: values of 12 alone give route(12, -1), while
    // 12 and 7 give route(12, 7). Only the slots tournament route passes the id on.
    auto withGame = [](LobbyMediator& m, const ValueList& v) {
        m.route(Coercion::toInt32(at(v, 0)), v.size() > 1 ? Coercion::toInt32(at(v, 1)) : -1);
    };
    addNamedSignal(*view->gameSelectedSignal(), whileAlive(self, withGame), "gameSelectedSignal");
    if (goToGame_) addNamedSignal(*goToGame_, whileAlive(self, withGame), "GoToGameSignal");
    if (playVideoPoker_) {
        addNamedSignal(
            *playVideoPoker_,
            whileAlive(self, [](LobbyMediator& m, const ValueList& v) { m.route(Coercion::toInt32(at(v, 0))); }),
            "PlayVideoPokerSignal");
    }
    if (playBlackjack_) {
        addNamedSignal(*playBlackjack_,
                       whileAlive(self, [](LobbyMediator& m,
                                           const ValueList& v) { m.launchBlackjack(Coercion::toText(at(v, 0))); }),
                       "PlayBlackjackSignal");
    }
    if (goToTournaments_) {
        addNamedSignal(*goToTournaments_,
                       whileAlive(self, [](LobbyMediator& m, const ValueList&) { m.showList(Shown::Tournaments); }),
                       "GoToTournamentsSignal");
    }
    if (goToLobby_) {
        addNamedSignal(*goToLobby_,
                       whileAlive(self,
                                  [](LobbyMediator& m, const ValueList& v) {
                                      // Section and card travel together: "TOURNAMENTS" with 42
                                      // switches the list and then scrolls to the card with spec
                                      // id 42. Without a second value the -1 means no scroll.
                                      m.applySection(sectionOf(at(v, 0)),
                                                     v.size() > 1 ? Coercion::toInt32(at(v, 1)) : -1);
                                  }),
                       "GoToLobbySignal");
    }
    ILobbyControls& hud = view->controlsView();
    if (auto back = hud.backButton())
        addListener(back.get(), ui::Button::TRIGGERED, onEvent(&LobbyMediator::backToMain));
    if (auto more = hud.moreSlotsButton())
        addListener(more.get(), ui::Button::TRIGGERED, onEvent(&LobbyMediator::nextPage));
    if (view->leftButton())
        addListener(view->leftButton().get(), ui::Button::TRIGGERED, onEvent(&LobbyMediator::previousPage));
    if (view->rightButton())
        addListener(view->rightButton().get(), ui::Button::TRIGGERED, onEvent(&LobbyMediator::nextPage));
}

void LobbyMediator::layoutComplete() {
    auto view = lobby();
    if (!view) return;
    if (stats_) {
        const auto start = loadStartTime_.asObject();
        // Without a start object, or with a time that is no number, the start counts as 0 and the
        // timer reports the whole time since launch. With 9000 elapsed and a start of 6500 it
        // reports 2500.
        const double startMs = start ? start->get("time").asNumber().value_or(0) : 0;
        stats_->event(COUNTER_LOBBY_ELAPSED, stats_->elapsedSinceLaunch() - startMs);
    }
    buildLists();
    // Needs the lists from buildLists. The shown state is still None here, so the call is not
    // taken for a repeat. The scroll and indicator listeners follow it, so events raised during
    // this first set-up do not reach them.
    showList(Shown::Main);
    if (view->list()) addListener(view->list().get(), ui::Scroller::SCROLL, onEvent(&LobbyMediator::onScroll));
    if (view->pageIndicator()) {
        addListener(view->pageIndicator().get(), Event::CHANGE, onEvent(&LobbyMediator::onIndicatorChange));
    }
    if (tournaments_) tournaments_->getAvailableTournaments();
    if (progressives_) progressives_->getCurrentStates();
    view->controlsView().onFirstStart();
    if (gameInteractive_) gameInteractive_->dispatch();
    if (hideLoading_) hideLoading_->dispatch();
    if (const auto& scheduler = view->viewProcessManager()) {
        if (auto played = view->playAnimation("OnShow")) scheduler->addTween("OnShow", played);
    }
    // Comes last because it may switch the list or scroll to a card, and both need the list, its
    // data and the controls in place. A request for the front section changes nothing, as the main
    // list is already shown.
    applySection(view->showSpecific(), view->showSpecId());
}

void LobbyMediator::buildLists() {
    auto view = lobby();
    const LobbyListInputs inputs = sources_.inputs(view ? view->pages() : Value());
    // Also implies that the view exists, which is why the prebuild at the end uses it without
    // another test.
    const bool pmx = view && view->isPMX();
    LobbyLists lists = pmx ? SkeletonListBuild::build(inputs) : LobbyListBuild::build(inputs);
    // A fault of the data leaves a list short or empty; the arrival goes on.
    for (const std::string& error : lists.errors) {
        // The place and the fault make the trace, so that each distinct fault is posted once.
        if (errors_) {
            errors_->reportClientError("LobbyListError", error, "LobbyMediator.buildLists: " + error, std::nullopt,
                                       Value::null());
        }
        if (auto* log = console()) log->logError(error);
    }
    // The builder's result is local, so its contents are moved into the fields, which listOf and
    // route read from then on. The prebuild has to follow, since it works on the filled main list.
    main_ = std::move(lists.mainList);
    slotsTournaments_ = std::move(lists.tournamentList);
    maps_ = std::move(lists.maps);
    if (pmx) view->prebuildSkeletons(main_);
}

// An unknown or absent section switches nothing, yet a card id is still honoured in whichever list
// is shown.
void LobbyMediator::applySection(const std::optional<std::string>& section, int32_t specId) {
    if (section == FRONT) {
        showList(Shown::Main);
    } else if (section == TOURNAMENTS) {
        showList(Shown::Tournaments);
    } else if (section == SIT_FAILED && messageBox_) {
        // A failed join only adds a message; the player stays on the list already shown.
        auto box = std::make_shared<MessageBoxData>();
        box->messageBoxType = MessageBoxType::SCROLL_TEXT;
        box->title = "SORRY!";
        box->message = "COULD NOT JOIN GAME! PLEASE TRY AGAIN.";
        box->button1Text = "OK";
        messageBox_->dispatch(Value(std::shared_ptr<HostObject>(box)));
    }
    // Must follow the switch above, since scrollToCard searches the shown list alone. If the view
    // refuses the tournament list, the card is looked for in the list that stayed.
    if (specId != -1) scrollToCard(specId);
}

}  // namespace lumi
