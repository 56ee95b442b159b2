// The video poker screen's result banner, win text and win sounds.

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "platform/ui/Label.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/layout/extensions/VideoPokerPaytable.h"
#include "tables/view/VideoPokerView.h"

namespace lumi {

// Shows and hides the outcome of a hand: banner, texts, win sounds and paytable highlight.
// showResult acts on the winning row stored beforehand and starts a repeating call on the window
// scheduler; hideResult stops that call and clears the display but leaves the row, so set it
// before each show. A win keeps the banner text given through setResult.
void VideoPokerView::setResult(const std::string& text) {
    if (resultLabel_) resultLabel_->setText(text);
}

std::string VideoPokerView::resultText() const { return resultLabel_ ? resultLabel_->text() : std::string(); }

void VideoPokerView::setWinAmount(double amount) {
    // The prize in full: the player reads the exact amount the server paid.
    DefaultNumberFormatter formatter;
    formatter.setAbbreviation(std::string(NumberFormatter::NONE));
    if (winLabel_) winLabel_->setText(WIN_PREFIX + formatter.format(amount));
}

std::string VideoPokerView::winText() const { return winLabel_ ? winLabel_->text() : std::string(); }

void VideoPokerView::showResult() {
    if (winningPayline_ >= 0) {
        playSound("Bell");
        // The paytable's rows fall in three tiers, the best hands on top.
        const auto rows = spec_ ? static_cast<int32_t>(spec_->paytable.size()) : 0;
        // Ten rows give a tier of 3: rows 0 to 2 sound large, 3 to 5 medium, and 6 to 9 plain.
        // With no spec or fewer than three rows the tier is 0 and every win sounds plain.
        const int32_t tier = rows / 3;
        if (winningPayline_ < tier) {
            playSound("WinLarge");
        } else if (winningPayline_ < 2 * tier) {
            playSound("WinMed");
        } else {
            playSound("Win");
        }
        playSound("Bangup1");
        if (totalWon_) totalWon_->setVisible(true);
        if (paytable_) paytable_->setHighlightIndex(winningPayline_);
    } else {
        setResult(PLAY_AGAIN);
    }
    if (!result_) return;
    result_->setVisible(true);
    if (!windowScheduler_) return;
    // Showing twice must leave one blink call, as two would each flip the banner.
    windowScheduler_->removeByName(BLINK_CALL);
    // Held weakly, so the repeating call does not keep the banner alive.
    std::weak_ptr<DisplayObject> banner = result_;
    blinkCall_ = windowScheduler_->timedCallNamed(
        [banner] {
            if (auto shown = banner.lock()) shown->setVisible(!shown->visible());
        },
        BLINK_PERIOD, BLINK_CALL);
}

void VideoPokerView::hideResult() {
    // Stopped before the banner is hidden, or a later tick would turn it visible again.
    if (windowScheduler_) windowScheduler_->removeByName(BLINK_CALL);
    blinkCall_.reset();
    setResult("");
    if (result_) result_->setVisible(false);
    if (totalWon_) totalWon_->setVisible(false);
    if (paytable_) paytable_->hideHighlight();
}

bool VideoPokerView::resultBlinking() const {
    return blinkCall_ && windowScheduler_ && windowScheduler_->contains(blinkCall_.get());
}

}  // namespace lumi
