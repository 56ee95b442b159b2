/*
 * Tests the menu's mediator without a stage: fakes stand in for the services, and the mediator is
 * instantiated from an injector scope that holds them. The fixture's constructor prepares the view
 * and the mappings, build() creates the mediator and completes the layout by hand, and show() and
 * press() then act as the popup queue and the player. Most outcomes are read from one shared log,
 * whose exact contents and order are compared; volumes are read from the sound fake instead.
 * Settings or mappings that the layout itself uses must be in place before build().
 */
#include "lobby/mediator/menu/MenuMediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/service/IAppRatingService.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/device/IProcessLauncher.h"
#include "platform/device/SystemBrowser.h"
#include "platform/display/Sprite.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/model/PlayerModel.h"
#include "src/server/support/SessionServiceFakes.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using testing::Log;

// Overrides the one player call that the rating button leads to; the rest comes from FakePlayers,
// which is given the same log, so its entries and these stay in one sequence.
class MenuPlayers : public testing::FakePlayers {
public:
    explicit MenuPlayers(Log& log) : FakePlayers(log), log_(log) {}
    void setAppRatingPromptElligibility(bool elligible) override {
        log_.push_back(std::string("setAppRatingPromptElligibility ") + (elligible ? "true" : "false"));
    }

private:
    Log& log_;
};

// Only the two calls that end the rating prompt are written down. The other events have empty
// bodies, so a call to one of them leaves no trace in a test.
class MenuRating : public IAppRatingService {
public:
    explicit MenuRating(Log& log) : log_(log) {}
    void initialize() override {}
    void onLevelUp(int32_t) override {}
    void onBigWin(double) override {}
    void onTournamentWin(int32_t) override {}
    void onPurchase() override {}
    void remindLater() override { log_.push_back("remindLater"); }
    void turnOff() override { log_.push_back("turnOff"); }

private:
    Log& log_;
};

class MenuViral : public IViralService {
public:
    explicit MenuViral(Log& log) : log_(log) {}
    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback success, Callback failure) override {
        // The reward is identified by its creation time in milliseconds, or -1 when the reward or
        // its date is absent. The suffix appears when either callback is given, so an expected
        // "acceptPendingReward 2" also proves that the claim was sent without callbacks.
        log_.push_back("acceptPendingReward " + std::to_string(reward && reward->created ? int64_t(reward->created->ms) : -1) +
                       (success || failure ? " with callbacks" : ""));
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}

private:
    Log& log_;
};

// Keeps the last volumes instead of logging them, so volume changes do not disturb comparisons of
// the log.
class MenuSounds : public ISoundManager {
public:
    void setSoundVolume(double v) override { sound = v; }
    void setMusicVolume(double v) override { music = v; }
    double masterVolume() const override { return 1; }
    void setMasterVolume(double) override {}
    void stopMusic() override {}
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view) override { return nullptr; }
    void removeMiniSoundManager(std::string_view) override {}
    // Starting at -1 tells a volume that was never set from one set to 0, which the tests use as a
    // real value.
    double sound = -1;
    double music = -1;
};

class MenuLauncher : public IProcessLauncher {
public:
    explicit MenuLauncher(Log& log) : log_(log) {}
    bool launch(const std::vector<std::string>& argv) override {
        // Only the last argument is recorded, taken as the address, so the expectations do not
        // depend on the command in front of it. The list must not be empty.
        log_.push_back("open " + argv.back());
        return true;
    }

private:
    Log& log_;
};

// The creation time serves as the award's identity: tests give 1 and 2 and recognise the awards by
// those numbers in the log and in the remaining list.
std::shared_ptr<RateAppPendingAward> ratingAward(double created) {
    auto award = std::make_shared<RateAppPendingAward>();
    award->created = Date{created};
    return award;
}

// The menu off the stage with its controls and buttons, its controller made as the mediator map
// makes one, every collaborator writing to one log. Without a scheduler a hide ends at once.
class MenuMediatorTest : public ::testing::Test {
protected:
    // Puts every control into the view and every mapping into the scope, but makes no mediator, so
    // that a test can still replace a mapping or set the player's settings before it calls
    // build().
    MenuMediatorTest() {
        for (const char* name : {"CloseButton", "LikeButton", "PaytableButton", "RateUsButton", "SupportButton",
                                 "PrivacyPolicyButton", "TermsButton"}) {
            auto button = std::make_shared<ui::Button>();
            button->setName(name);
            view->addChild(button);
            buttons[name] = button;
        }
        vantId->setName("VantId");
        version->setName("VersionNumber");
        toggle->setName("SoundToggle");
        like->setName("Like");
        paytable->setName("Paytable");
        for (const std::shared_ptr<DisplayObject>& control :
             std::vector<std::shared_ptr<DisplayObject>>{vantId, version, toggle, like, paytable}) {
            view->addChild(control);
        }
        player->setPlayerId("P-42");
        scope->mapInstance<ConsoleModel>(console);
        scope->mapInstance<DisplayObject>(view);
        scope->mapInstance<PlayerModel>(player);
        scope->mapInstance<PopupSignal>(showMenu, MenuMediator::SHOW_SIGNAL);
        scope->mapInstance<BaseSignal>(saveSettings, "SaveSettingsSignal");
        scope->mapInstance<ShowPaytableSignal>(showPaytable, "ShowPaytableSignal");
        scope->mapInstance<ISoundManager>(sounds);
        scope->mapInstance<IAppRatingService>(rating);
        scope->mapInstance<IPlayerService>(players);
        scope->mapInstance<IViralService>(viral);
        scope->mapInstance(browser);
        scope->mapValue("appVersion", Value("2.7.1"));
        scope->mapValue("appPageUrl", Value("https://social.example/page"));
        scope->mapValue("supportUrl", Value("https://help.example/"));
        scope->mapValue("privacyPolicyUrl", Value("https://legal.example/privacy"));
        scope->mapValue("termsUrl", Value("https://legal.example/terms"));
        scope->mapValue("appRatingURL", Value("https://store.example/app"));
        // The signals write to the same log as the services, which lets a test check the order
        // between a signal and a done callback.
        saveSettings->add([this](const ValueList&) { log.push_back("SaveSettingsSignal"); });
        showPaytable->add([this](const ValueList& values) {
            log.push_back("ShowPaytableSignal " + std::to_string(Coercion::toInt32(values.at(0))));
        });
    }
    // Without a bundle to load, the layout signal is dispatched by hand, and only after
    // onRegister(). The log is cleared last, so tests see just what follows the build. Some tests
    // call this repeatedly, which puts a new mediator on the same view.
    void build() {
        mediator = scope->instantiate<MenuMediator>();
        mediator->onRegister();
        view->layoutCompleteSignal()->dispatch();
        log.clear();
    }
    // Replaces the whole settings record. Called before build() it feeds the layout, and called
    // after it feeds the next show.
    void withSettings(double sound, double music) {
        auto settings = std::make_shared<PlayerSettingsData>();
        settings->setSoundVolume(sound);
        settings->setMusicVolume(music);
        player->setSettings(settings);
    }
    // The queue's entry, as the HUD's button queues it.
    void show() {
        showMenu->dispatch(ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
            [this](std::span<const Value>) {
                log.push_back("done");
                return Value();
            })))});
    }
    // at() throws for a name that the constructor did not list, where operator[] would insert a
    // null button and then dereference it.
    void press(const char* name) { buttons.at(name)->dispatchEventWith(ui::Button::TRIGGERED); }

    // Must stay declared before the fakes below: members are initialised in declaration order, and
    // the fakes take a reference to the log in their initialisers. For the same reason the
    // launcher stands before the browser.
    Log log;
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    std::shared_ptr<MenuView> view = std::make_shared<MenuView>();
    std::map<std::string, std::shared_ptr<ui::Button>> buttons;
    std::shared_ptr<ui::TextInput> vantId = std::make_shared<ui::TextInput>();
    std::shared_ptr<ui::Label> version = std::make_shared<ui::Label>();
    std::shared_ptr<ui::ToggleButton> toggle = std::make_shared<ui::ToggleButton>();
    std::shared_ptr<Sprite> like = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> paytable = std::make_shared<Sprite>();
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<PopupSignal> showMenu = std::make_shared<PopupSignal>(MenuMediator::SHOW_SIGNAL);
    std::shared_ptr<BaseSignal> saveSettings = std::make_shared<BaseSignal>("SaveSettingsSignal");
    std::shared_ptr<ShowPaytableSignal> showPaytable = std::make_shared<ShowPaytableSignal>();
    std::shared_ptr<MenuSounds> sounds = std::make_shared<MenuSounds>();
    std::shared_ptr<MenuRating> rating = std::make_shared<MenuRating>(log);
    std::shared_ptr<MenuPlayers> players = std::make_shared<MenuPlayers>(log);
    std::shared_ptr<MenuViral> viral = std::make_shared<MenuViral>(log);
    MenuLauncher launcher{log};
    std::shared_ptr<SystemBrowser> browser = std::make_shared<SystemBrowser>(launcher);
    // Filled by the constructor; tests map further values later, and the show picks those up.
    std::shared_ptr<Injector> scope = Injector::create();
    std::shared_ptr<MenuMediator> mediator;
};

TEST_F(MenuMediatorTest, the_layout_publishes_the_pages_applies_the_saved_volumes_and_hides_the_menu_without_saving) {
    withSettings(0.3, 0.2);
    build();
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->getContextValue("likeUrl").asString(), "https://social.example/page");
    EXPECT_EQ(view->getContextValue("supportUrl").asString(), "https://help.example/");
    EXPECT_EQ(view->getContextValue("privacyPolicyUrl").asString(), "https://legal.example/privacy");
    EXPECT_EQ(view->getContextValue("termsUrl").asString(), "https://legal.example/terms");
    EXPECT_EQ(sounds->sound, 0.3);
    EXPECT_EQ(sounds->music, 0.2);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_TRUE(log.empty()) << "setting the switch from the stored volume is not the player's switch";
    EXPECT_EQ(player->settings()->soundVolume(), 0.3);
}

// At layout a stored volume of 0 or below counts as off, while the sound manager still receives
// the value unchanged, so -0.5 arrives as -0.5.
TEST_F(MenuMediatorTest, the_layout_shows_sound_on_only_for_a_stored_volume_above_0) {
    for (const double saved : {0.0, -0.5}) {
        SCOPED_TRACE(saved);
        // Switched on first, so that the expected off state can only come from the layout.
        // Whatever this writes to the log is cleared by build().
        toggle->setIsSelected(true);
        withSettings(saved, 0.4);
        build();
        EXPECT_FALSE(toggle->isSelected());
        EXPECT_EQ(sounds->sound, saved);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(MenuMediatorTest, the_show_fills_the_menu_and_picks_the_part_for_the_game_at_hand) {
    struct Row {
        const char* label;
        const char* specClass;  // none: the lobby
        bool paytableShown;
        // The show tests for a value other than 0, unlike the layout, which tests for one above 0.
        // The -0.5 of the last row therefore reads as on here, although the layout test expects
        // off for the same number.
        double savedVolume;  // the switch shows sound on for any stored volume but 0
    };
    const Row rows[] = {
        {"lobby", nullptr, false, 0},
        {"slot machine", "com.vantrelgames.slots.data.SlotMachineSpec", true, 0.3},
        {"blackjack", "com.vantrelgames.tzc.data.TableSpec", false, 0},
        {"video poker", "com.vantrelgames.videopoker.data.VideoPokerSpec", false, -0.5},
    };
    build();
    // Mapped after build(), so the version text "2.7.1:88" shows that the value is looked up when
    // the menu is shown.
    scope->mapValue("staticDataVersion", Value("88"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The game's kind is conveyed by the spec class name alone. Of the four rows only the slot
        // machine shows the paytable part; the lobby and the other games get the like part.
        player->inGame = row.specClass ? std::make_shared<GameReference>(row.specClass, 1, 2) : nullptr;
        withSettings(row.savedVolume, 0);
        log.clear();
        show();
        EXPECT_TRUE(view->visible());
        EXPECT_EQ(vantId->text(), "P-42");
        EXPECT_EQ(version->text(), "2.7.1:88");
        EXPECT_EQ(toggle->isSelected(), row.savedVolume != 0);
        EXPECT_EQ(paytable->visible(), row.paytableShown);
        EXPECT_EQ(like->visible(), !row.paytableShown);
        // Setting the switch from the stored volume must not count as a player's change, or a save
        // would be logged here. The missing "done" shows that the queue is held while the menu is
        // up.
        EXPECT_TRUE(log.empty()) << "nothing sent, done kept";
        press("CloseButton");
        EXPECT_FALSE(view->visible());
        EXPECT_EQ(log, Log{"done"});
    }
}

// With nothing mapped the second half of the text is "1", giving "2.7.1:1". Mapping 12 between two
// shows changes it to "2.7.1:12", so the value may not be cached from the first show.
TEST_F(MenuMediatorTest, the_static_data_version_defaults_to_1_and_takes_the_latest_mapped_one) {
    build();
    show();
    EXPECT_EQ(version->text(), "2.7.1:1");
    press("CloseButton");
    scope->mapValue("staticDataVersion", Value("12"));
    show();
    EXPECT_EQ(version->text(), "2.7.1:12");
}

TEST_F(MenuMediatorTest, a_show_while_the_menu_is_up_ends_its_entry_at_once_and_the_first_ends_once) {
    build();
    show();
    vantId->setText("x");
    show();
    EXPECT_EQ(log, Log{"done"}) << "the second request is let go";
    EXPECT_TRUE(view->visible());
    // Both requests write the same word, so the log is emptied here to tell the end of the first
    // from that of the second.
    log.clear();
    press("CloseButton");
    // The second press finds no request left; calling the kept callback again would tell the queue
    // twice that one entry has ended.
    press("CloseButton");
    EXPECT_EQ(log, Log{"done"}) << "the first request ends once";
}

// Two mediators listen to the same signal, and the older one is registered first. The test
// requires that a single request leaves only the later menu open, and that the older one neither
// shows nor ends the request.
TEST_F(MenuMediatorTest, one_request_heard_by_two_bars_menus_opens_the_later_one_and_holds_the_queue_until_it_closes) {
    // An older bar's menu on the same signal (a bar being replaced by the next one).
    auto olderView = std::make_shared<MenuView>();
    auto olderClose = std::make_shared<ui::Button>();
    olderClose->setName("CloseButton");
    olderView->addChild(olderClose);
    // The child scope replaces just the view; the older mediator finds its signals and services
    // through the parent, and so shares the log and the show signal.
    auto olderScope = scope->createChild();
    olderScope->mapInstance<DisplayObject>(olderView);
    auto older = olderScope->instantiate<MenuMediator>();
    older->onRegister();
    olderView->layoutCompleteSignal()->dispatch();
    build();
    // The second round proves that closing leaves both mediators ready, with the same one of them
    // opening again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        show();
        EXPECT_TRUE(view->visible());
        EXPECT_FALSE(olderView->visible()) << "one request opens one menu";
        EXPECT_TRUE(mediator->showing());
        EXPECT_FALSE(older->showing());
        show();
        // Both mediators hear this request, yet exactly one "done" is allowed, since two would
        // release the queue twice.
        EXPECT_EQ(log, Log{"done"}) << "a request while a menu is up ends at once";
        EXPECT_TRUE(view->visible());
        log.clear();
        press("CloseButton");
        EXPECT_EQ(log, Log{"done"}) << "the open menu's request ends when it closes";
        EXPECT_FALSE(view->visible());
        log.clear();
    }
}

// Switching off sets both volumes to 0, and switching on sets both to 0.6 whatever was stored: the
// rows with 0.3 and 1 both end at 0.6, so the earlier level is not restored. Each switch sends one
// save.
TEST_F(MenuMediatorTest, the_sound_switch_sets_both_volumes_and_saves) {
    struct Row {
        const char* label;
        bool settings;
        double saved;
    };
    // The last row has no settings record, so its saved number goes unused; it checks that
    // switching works and still sends the save when there is nothing to write the volumes into.
    const Row rows[] = {{"saved 0.3", true, 0.3}, {"saved 1", true, 1}, {"no settings record yet", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        player->setSettings(nullptr);
        if (row.settings) withSettings(row.saved, row.saved);
        build();
        show();
        ASSERT_TRUE(toggle->isSelected()) << "no record reads as the default volume, on";
        toggle->setIsSelected(false);
        EXPECT_EQ(sounds->sound, 0);
        EXPECT_EQ(sounds->music, 0);
        toggle->setIsSelected(true);
        EXPECT_EQ(sounds->sound, 0.6);
        EXPECT_EQ(sounds->music, 0.6);
        EXPECT_EQ(log, (Log{"SaveSettingsSignal", "SaveSettingsSignal"}));
        if (row.settings) {
            EXPECT_EQ(player->settings()->soundVolume(), 0.6);
            EXPECT_EQ(player->settings()->musicVolume(), 0.6);
        }
        log.clear();
        press("CloseButton");
        show();
        // The one "done" comes from the close just before. Opening again adds no save, even though
        // the switch is filled from the settings on each show.
        EXPECT_EQ(log, Log{"done"}) << "showing again sends nothing";
        press("CloseButton");
    }
}

TEST_F(MenuMediatorTest, the_page_buttons_open_their_addresses_and_leave_the_menu_open) {
    build();
    show();
    for (const char* name : {"LikeButton", "SupportButton", "PrivacyPolicyButton", "TermsButton"}) press(name);
    // The absence of "done" from the list matters as much as the addresses: a page button must not
    // end the menu's request.
    EXPECT_EQ(log, (Log{"open https://social.example/page", "open https://help.example/",
                        "open https://legal.example/privacy", "open https://legal.example/terms"}));
    EXPECT_TRUE(view->visible());
}

TEST_F(MenuMediatorTest, a_page_that_cannot_be_opened_is_logged_not_launched) {
    // Mapped before build(), because the layout is what publishes the addresses to the view.
    scope->mapValue("supportUrl", Value("javascript:alert(1)"));
    build();
    show();
    press("SupportButton");
    // The fake launcher logs every call, so an empty log means that the address never reached it;
    // the console line is then the one sign that the press was handled.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(std::any_of(console->lines.begin(), console->lines.end(),
                            [](const std::string& line) { return line.find("javascript:alert(1)") != std::string::npos; }));
}

TEST_F(MenuMediatorTest, the_paytable_button_asks_for_page_0_and_closes) {
    build();
    show();
    press("PaytableButton");
    // The order is part of the check: the paytable request goes out before the menu's own request
    // ends and lets the queue move on.
    EXPECT_EQ(log, (Log{"ShowPaytableSignal 0", "done"}));
    EXPECT_FALSE(view->visible());
}

TEST_F(MenuMediatorTest, rate_us_opens_the_store_claims_the_last_rating_award_and_turns_the_prompt_off) {
    build();
    show();
    press("RateUsButton");
    // Without an award the claim is skipped, but the store page still opens and the prompt is
    // still turned off.
    EXPECT_EQ(log, (Log{"open https://store.example/app", "setAppRatingPromptElligibility false", "turnOff"}))
        << "no award: nothing claimed";

    log.clear();
    player->pendingRewards->push_back(ratingAward(1));
    player->pendingRewards->push_back(ratingAward(2));
    press("RateUsButton");
    // The award pushed last is the one claimed, and it leaves the list without waiting for an
    // answer, since the viral fake gives none. Of the awards 1 and 2 the second is claimed and the
    // first remains.
    EXPECT_EQ(log, (Log{"open https://store.example/app", "acceptPendingReward 2", "setAppRatingPromptElligibility false",
                        "turnOff"}));
    // Has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(player->pendingRewards->size(), 1u);
    EXPECT_EQ(player->pendingRewards->front()->created->ms, 1);
    EXPECT_TRUE(view->visible()) << "the menu stays open";
}

// The field cannot be made read-only by content: a changed text and an emptied one both return to
// the player's id as soon as they are set.
TEST_F(MenuMediatorTest, typing_into_the_id_field_puts_the_player_id_back) {
    build();
    show();
    vantId->setText("P-43");
    EXPECT_EQ(vantId->text(), "P-42");
    vantId->setText("");
    EXPECT_EQ(vantId->text(), "P-42");
}

}  // namespace
}  // namespace lumi
