#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event/Connection.h"
#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsTournamentPopupView.h"

namespace lumi {

class FacebookServiceSignal;
class IActivationGate;
class IFacebookService;
class IPlayerService;
class IViralService;
class VTGSlotsPlayerModel;

// What the tournament pop-ups of a slot control bar share (award, refund, finished): hidden
// by their controller at layout completion, shown only through the pop-up queue's call, the
// screen animations "OnShow" and "OnHide" tracked on the pop-up's own scheduler, the share
// toggle of a player logged in to the social network and the feed post it asks for, and the
// hand-back: the queue's done callback, then the completion, each at most once.
//
// The feed post always comes back: the social service answers every post with one of
// "fb_feed_posted" and "fb_feed_canceled" (errors as cancelled); the first continues and the
// other is dropped. On "IOS" the application coming back to the foreground counts as posted.
class SlotsTournamentPopupView : public BaseLayoutView, public ISlotsTournamentPopupView {
public:
    static constexpr const char* ON_SHOW = "OnShow";
    static constexpr const char* ON_HIDE = "OnHide";
    static constexpr const char* FEED_PATH = "feeds/tournament_win";

    void inject(Injector& in) override;

    bool popupVisible() const override;
    void close() override {}
    // The controller's step at layout completion.
    void hidePopup();
    bool closing() const { return closing_; }

protected:
    // One live pop-up per screen name: a second one while it lives throws the message.
    SlotsTournamentPopupView(const std::string& screenName, bool withCards, const char* singletonError);
    ~SlotsTournamentPopupView() override;
    static SlotsTournamentPopupView* liveInstance(std::string_view screenName);

    void keepCallbacks(std::function<void()> onComplete, std::function<void()> done);
    void showPopup();
    // "ShareToggle" visible and selected, and "ShareLabel" visible, exactly when logged in.
    void setUpSharing();
    bool shareSelected() const;
    // The feed post, then the continuation.
    void shareFeed(std::function<void()> then);
    // The path under the canvas page that the feed post links to.
    virtual std::string feedPath() const { return FEED_PATH; }
    void dropFeedListeners();
    void dropActivationListener();
    void playOnShow();
    void stopOnShow();
    // "OnHide"; the continuation at its end, at once without it.
    void playOnHide(std::function<void()> then);
    // The queue's done callback, then the completion; each once.
    void finish();
    // Listens to the button's trigger for the rest of the pop-up's life.
    void onButton(const char* name, void (SlotsTournamentPopupView::*step)());
    template <class V>
    std::shared_ptr<V> self() {
        return std::static_pointer_cast<V>(shared_from_this());
    }
    std::function<void()> whileAlive(std::function<void(SlotsTournamentPopupView&)> step);
    void onDispose() override;

    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IPlayerService> playerService_;
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer_;
    std::shared_ptr<IActivationGate> activation_;
    std::shared_ptr<FacebookServiceSignal> feedPosted_, feedCanceled_;
    std::string canvasPage_;
    std::string platform_;
    std::function<void()> onComplete_, done_;
    bool closing_ = false;
    bool shown_ = false;

private:
    void releaseInstance();

    Connection posted_, canceled_;
    std::shared_ptr<bool> activationWanted_;
};

}  // namespace lumi
