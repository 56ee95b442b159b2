/*
 * Seats the player at a blackjack table of a wanted theme and brings up its screen. The start time
 * is noted before the table service is asked; its answer supplies a spec id, which is turned into
 * a theme and then an art bundle name before the screen is added. Once the screen is laid out, the
 * elapsed time is recorded and the loading display dismissed.
 */
#include "server/processes/PlayBlackjack.h"

#include <algorithm>
#include <cctype>

#include "core/controller/IStatsController.h"
#include "core/record/Coercion.h"
#include "core/util/BundleName.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/service/ITableGames.h"

namespace lumi {

void PlayBlackjack::inject(Injector& injector) {
    PlayGame::inject(injector);
    injector.fill(specs_);
    injector.fill(tables_);
    injector.fill(table_);
    injector.fill(stats_);
    injector.fill(clock_);
}

// Lower-cases the theme and turns its first blank into an underscore: "High Roller" gives
// "high_roller".
std::string PlayBlackjack::loadLabel(const std::string& theme) {
    std::string label = theme;
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
    if (const auto blank = label.find(' '); blank != std::string::npos) label[blank] = '_';
    return label;
}

void PlayBlackjack::play() {
    startMs_ = clock_ ? clock_->monotonicMs() : 0;
    if (!tables_) {
        failWith("No table service to sit at a " + theme_ + " table with");
        return;
    }
    // The callbacks share ownership of this step, so it stays alive for as long as the service
    // holds them.
    auto self = std::static_pointer_cast<PlayBlackjack>(sharedFromThis());
    tables_->sitAtTheme(
        theme_, [self](const std::vector<Value>& args) { self->seated(args); },
        [self](const std::vector<Value>&) { self->sitFailed(); });
}

void PlayBlackjack::seated(const std::vector<Value>& args) {
    const auto data = args.empty() ? nullptr : args[0].asObject();
    const Value specId = data ? data->get("specId") : Value();
    // An empty answer, one that is no object, or a spec id that is no number all end here as no
    // theme, so the single check below covers them.
    const auto theme = specId.isNumber() && specs_ ? specs_->getTableTheme(Coercion::toInt32(specId)) : std::nullopt;
    if (!theme) {
        failWith("No table spec for the table the server seated the player at");
        return;
    }
    // The theme comes from downloaded data and names the table's art bundle.
    const std::string bundle = "Blackjack" + *theme;
    if (!BundleName::isSafe(bundle)) {
        failWith("The table's theme \"" + *theme + "\" is no bundle name");
        return;
    }
    auto arguments = Object::make();
    arguments->set("specId", specId);
    arguments->set("bundleDependencies", Value(Array::make({Value(bundle)})));
    auto self = std::static_pointer_cast<PlayBlackjack>(sharedFromThis());
    addGameScreen(VIEW_CLASS, Value(arguments), [self] { self->laidOut(); });
}

void PlayBlackjack::laidOut() {
    const double elapsed = clock_ ? static_cast<double>(clock_->monotonicMs() - startMs_) : 0;
    // The label prefers the theme of the table model over the one asked for.
    if (stats_) stats_->event(Counter("Table", "load", loadLabel(table_ ? table_->specTheme() : theme_), "elapsed"), elapsed);
    fadeOutMusic();
    if (hideLoading_) hideLoading_->dispatch();
}

}  // namespace lumi
