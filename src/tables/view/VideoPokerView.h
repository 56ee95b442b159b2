#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class IGameSpecs;
class IVideoPokerControls;
class MiniProcessManager;
class ProcessManager;
class TimedCall;
class VideoPokerCard3D;
class VideoPokerPaytable;
class VideoPokerSpec;
namespace ui {
class Button;
class Label;
}  // namespace ui

// One video poker machine: five cards, the paytable, the result banner and the balance shown,
// with the machine's control bar under "VpControls". The screen and its bundle carry the name
// it is given ("Vp" + the spec's theme type); its layout is "Game_layout".
//
// The layout's parts: "Cards" (each child holds one card element named "Card", positions 0 to
// 4 in child order), "Result" with the label "ResultText", "TotalWon" with the label
// "WinText", the paytable "VideoPokerPaytable" and the button group "SelectBet" (button i
// chooses i + 1 coins). A part the layout lacks is skipped.
//
// Besides the screen scheduler every layout view has, the result's blinking runs on the
// machine's own "VideoPokerWindow", made when the screen reaches the stage and ended, emptied
// and discarded at its removal.
class VideoPokerView : public BaseLayoutView {
public:
    static constexpr const char* LAYOUT_NAME = "Game_layout";
    static constexpr const char* CONTROLS_HOST = "VpControls";
    static constexpr const char* WINDOW_SCHEDULER = "VideoPokerWindow";
    static constexpr const char* BLINK_CALL = "blinkResult";
    static constexpr double BLINK_PERIOD = 1;
    static constexpr const char* PLAY_AGAIN = "PLAY AGAIN";
    static constexpr const char* WIN_PREFIX = "WIN: ";

    // The machine's control bar: the screen that hosts it and the calls the machine makes on it.
    struct Controls {
        std::shared_ptr<BaseLayoutView> view;
        std::shared_ptr<IVideoPokerControls> calls;
    };
    using ControlsMaker = std::function<Controls(int32_t specId)>;
    // The maker every later screen uses; none puts the real bar back.
    static void setControlsMaker(ControlsMaker maker);
    static Controls makeControls(int32_t specId);

    VideoPokerView(int32_t specId, std::string screenName);
    ~VideoPokerView() override;

    void inject(Injector& in) override;
    // Looks the spec up and, with one, runs the framework's post-construction; without one
    // the screen reports it and is never built. Records the load start either way.
    void postConstruct() override;

    // --- What the machine is ---
    int32_t gameId() const { return gameId_; }
    const std::shared_ptr<VideoPokerSpec>& spec() const { return spec_; }
    // The spec's theme name, or its theme when that is empty.
    const std::string& themeName() const { return themeName_; }
    int64_t loadStartTime() const { return loadStartTime_; }

    // --- Parts ---
    const std::shared_ptr<BaseLayoutView>& controlsView() const { return controls_.view; }
    IVideoPokerControls& controls() const { return *controls_.calls; }
    const std::shared_ptr<VideoPokerPaytable>& paytable() const { return paytable_; }
    // In position order; empty before the layout is complete.
    const std::vector<std::shared_ptr<VideoPokerCard3D>>& cards() const { return cards_; }
    const std::vector<std::shared_ptr<ui::Button>>& selectBetButtons() const { return selectBetButtons_; }
    const std::shared_ptr<MiniProcessManager>& windowScheduler() const { return windowScheduler_; }

    // --- The bar's bet ---
    int32_t activeLine() const;
    int32_t lineBet() const;

    // --- The result ---
    // The paytable row of the hand's win; -1 for none.
    int32_t winningPayline() const { return winningPayline_; }
    void setWinningPayline(int32_t row) { winningPayline_ = row; }
    void setResult(const std::string& text);
    std::string resultText() const;
    // "WIN: " and the amount in full, in the locale's grouping.
    void setWinAmount(double amount);
    std::string winText() const;
    // With a winning row the win sounds by its tier, "TotalWon" and the row highlighted;
    // without one "PLAY AGAIN". Then the banner blinks every second until hidden.
    void showResult();
    void hideResult();
    bool resultBlinking() const;

    // --- The balance ---
    // Nothing for the value shown; else the count's time (0 for a fall or when forced, 3 for
    // a rise of more than one line bet, 1 for a smaller one) and the value go to the layout.
    void setTotalChips(double value, bool force = false);
    double shownBalance() const { return shownBalance_; }

    // --- Passed on ---
    void setVolume(std::string_view sound, double volume);
    void enablePlayButtons();
    void disablePlayButtons();
    // The select-bet buttons here, then the bar's raise and lower.
    void enableBetButtons();
    void disableBetButtons();
    void playSound(std::string_view soundId);

protected:
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void addedToStage() override;
    void layoutComplete() override;
    void removeFromStage() override;

private:
    std::shared_ptr<DisplayObject> part(std::string_view name);
    void collectParts();

    int32_t gameId_;
    Controls controls_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ProcessManager> mainScheduler_;
    std::shared_ptr<VideoPokerSpec> spec_;
    std::string themeName_;
    int64_t loadStartTime_ = 0;

    std::shared_ptr<MiniProcessManager> windowScheduler_;
    std::vector<std::shared_ptr<VideoPokerCard3D>> cards_;
    std::shared_ptr<VideoPokerPaytable> paytable_;
    std::shared_ptr<DisplayObject> result_;
    std::shared_ptr<ui::Label> resultLabel_;
    std::shared_ptr<DisplayObject> totalWon_;
    std::shared_ptr<ui::Label> winLabel_;
    std::vector<std::shared_ptr<ui::Button>> selectBetButtons_;
    std::shared_ptr<TimedCall> blinkCall_;
    int32_t winningPayline_ = -1;
    double shownBalance_ = 0;
};

}  // namespace lumi
