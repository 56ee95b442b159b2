/*
 * Keeps a label's shown text in step with a translation and its parameters, and delays the moment
 * a hidden label appears. A text goes through a cache shared by the whole class to become a
 * translation, which is filled with the parameters and handed to the kit label. The delayed show
 * runs on the same shared timers as the cache, and each label remembers its one pending timer so
 * that a new show, disposal or destruction can cancel it. Replacing the timers replaces the cache
 * as well.
 */
#include "controls/ui/controls/LocLabel.h"

#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "platform/trace/DebugTrace.h"
#include "platform/ui/FontStylesSet.h"
#include "server/util/NullTimerSource.h"
#include "server/util/TTLCache.h"
#include "server/util/WallClockTimerSource.h"

namespace lumi {
namespace {

using TranslationCache = TTLCache<std::string, std::shared_ptr<Translation>>;

// The class-wide side: the timers and the cache on them.
struct Shared {
    // Members are destroyed in reverse order, so the cache goes before the source it sweeps on,
    // and the source before its timers. Keep the cache last.
    NullTimerSource still;
    std::shared_ptr<WallClockTimers> timers;
    std::unique_ptr<WallClockTimerSource> source;
    std::unique_ptr<TranslationCache> cache = std::make_unique<TranslationCache>(LocLabel::CACHE_LIFETIME_SECONDS, still);
};

Shared& shared() {
    static Shared s;
    return s;
}

std::shared_ptr<Translation> cachedTranslation(const std::string& text) {
    TranslationCache& cache = *shared().cache;
    if (auto found = cache.getItem(text)) return *found;
    auto made = std::make_shared<Translation>(text);
    cache.putItem(text, made);
    return made;
}

}  // namespace

LocLabel::LocLabel() = default;

LocLabel::~LocLabel() { cancelShow(); }

ui::StyleClass& LocLabel::globalStyles() {
    static ui::StyleClass styles("ui.controls.LocLabel", &ui::Label::globalStyles());
    return styles;
}

void LocLabel::setText(std::string text) {
    translation_ = cachedTranslation(text);
    if (unlocalizedWarning_ && !translation_->hasBundle()) {
        DebugTrace::write("Warning: LocLabel" + (id_.empty() ? std::string() : " [" + id_ + "]") +
                          " is not localized, text is: \"" + text + "\"");
    }
    showTranslation();
}

void LocLabel::setTranslation(std::shared_ptr<Translation> translation) {
    translation_ = std::move(translation);
    if (translation_) showTranslation();
}

void LocLabel::setData(std::vector<Value> parameters) {
    data_ = std::move(parameters);
    if (translation_) showTranslation();
}

void LocLabel::setPlainText(std::string text) { ui::Label::setText(std::move(text)); }

// The qualified call matters: the virtual setText would take the filled-in text for a new
// translatable text and come back here. The translation must not be null, which the callers
// ensure.
void LocLabel::showTranslation() { ui::Label::setText(translation_->get(data_)); }

void LocLabel::setColor(uint32_t rgb) {
    ui::TextStyle style = fontStyles()->format();
    // Only the low 24 bits are kept, so 0xFF112233 becomes 0x112233. The rest of the format is
    // read and written back unchanged.
    style.color = rgb & 0xFFFFFF;
    fontStyles()->setFormat(style);
    invalidate(ui::Invalidation::STYLES);
}

void LocLabel::setBold(bool on) {
    ui::TextStyle style = fontStyles()->format();
    style.bold = on;
    fontStyles()->setFormat(style);
    invalidate(ui::Invalidation::STYLES);
}

void LocLabel::invalidateRenderer(const std::string& flags) {
    if (auto renderer = std::dynamic_pointer_cast<VTGTextFieldTextRenderer>(textRenderer()))
        renderer->invalidate(flags.empty() ? ui::Invalidation::ALL : std::string_view(flags));
}

void LocLabel::setShowTranslation(std::shared_ptr<Translation> translation) {
    setTranslation(std::move(translation));
    show();
}

void LocLabel::setShowText(std::string text) {
    setText(std::move(text));
    show();
}

void LocLabel::setShowData(std::vector<Value> parameters) {
    setData(std::move(parameters));
    show();
}

void LocLabel::setShowPlainText(std::string text) {
    setPlainText(std::move(text));
    show();
}

void LocLabel::show() {
    if (visible()) return;
    // A further show restarts the delay: calls at 0 ms and 60 ms make the label visible at 160 ms,
    // not at 100 ms.
    cancelShow();
    const auto& timers = shared().timers;
    if (!timers) {
        setVisible(true);
        return;
    }
    // Remembers which timers issued the id, so that a cancel reaches those even after setTimers
    // has installed others.
    showTimers_ = timers;
    // The timer may outlive the label: it holds the label weakly.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    pendingShow_ = timers->once(SHOW_DELAY_MS, [this, self] {
        auto label = self.lock();
        if (!label) return;
        pendingShow_ = 0;
        setVisible(true);
    });
}

void LocLabel::cancelShow() {
    if (pendingShow_ == 0) return;
    if (auto timers = showTimers_.lock()) timers->cancel(pendingShow_);
    pendingShow_ = 0;
}

void LocLabel::dispose() {
    ui::Label::dispose();
    // A label that is disposed but still held elsewhere would otherwise be made visible when the
    // timer fires.
    cancelShow();
}

void LocLabel::setTimers(const IClock& clock, std::shared_ptr<WallClockTimers> timers) {
    Shared& s = shared();
    // The old cache stops its sweeps on the old source before the new one is made.
    s.cache.reset();
    s.timers = std::move(timers);
    s.source = s.timers ? std::make_unique<WallClockTimerSource>(clock, *s.timers) : nullptr;
    // The casts give both branches one type, as the two sources are unrelated classes to the
    // conditional operator.
    s.cache = std::make_unique<TranslationCache>(CACHE_LIFETIME_SECONDS, s.source ? static_cast<ITimerSource&>(*s.source)
                                                                                   : static_cast<ITimerSource&>(s.still));
}

void LocLabel::resetTimers() {
    Shared& s = shared();
    // Taken down from the user to the used: the cache sweeps on the source, and the source runs on
    // the timers.
    s.cache.reset();
    s.source.reset();
    s.timers.reset();
    s.cache = std::make_unique<TranslationCache>(CACHE_LIFETIME_SECONDS, s.still);
}

std::size_t LocLabel::cachedTranslations() { return shared().cache->count(); }

}  // namespace lumi
