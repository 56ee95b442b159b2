#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/i18n/Translation.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace lumi {

class IClock;

// The localised label: its text is a translatable text ("{Bundle.key}") filled with its
// parameters, or a plain text shown as it stands (and reported, unless told not to). The
// shown text is always the kit label's own; the translation and the parameters are what it
// is rebuilt from, in whichever order they arrive.
//
// Labels given the same text share one parsed translation while it is in use: a cache of 300 s
// since the last lookup, swept every 30 s. The show operations change the text of a hidden
// label at once and make it visible 100 ms later on the runtime's wall clock. Both run on the
// timers given with setTimers; without them nothing expires and a label shows at once.
class LocLabel : public ui::Label {
public:
    static constexpr double CACHE_LIFETIME_SECONDS = 300;
    static constexpr int64_t SHOW_DELAY_MS = 100;

    LocLabel();
    ~LocLabel() override;

    // Makes the text the translation and shows it with the current parameters.
    void setText(std::string text) override;
    const std::shared_ptr<Translation>& translation() const { return translation_; }
    // None leaves the shown text as it is.
    void setTranslation(std::shared_ptr<Translation> translation);
    const std::vector<Value>& data() const { return data_; }
    void setData(std::vector<Value> parameters);
    // Shows the text unchanged; the translation and parameters stay for a later data or
    // translation.
    void setPlainText(std::string text);

    // Restyle the text: the colour (0xRRGGBB) and weight of the label's text format.
    void setColor(uint32_t rgb);
    void setBold(bool on);
    const std::shared_ptr<ui::TextRenderer>& getTextRenderer() const { return textRenderer(); }
    // Invalidates a gradient text renderer with the flags (none: all); any other renderer is
    // left alone.
    void invalidateRenderer(const std::string& flags);

    // As setTranslation, setText, setData and setPlainText, then shown (see above).
    void setShowTranslation(std::shared_ptr<Translation> translation);
    void setShowText(std::string text);
    void setShowData(std::vector<Value> parameters);
    void setShowPlainText(std::string text);
    bool isShowPending() const { return pendingShow_ != 0; }

    bool unlocalizedWarning() const { return unlocalizedWarning_; }
    void setUnlocalizedWarning(bool on) { unlocalizedWarning_ = on; }
    // Names the label in the report of a plain text.
    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }

    void dispose() override;

    // The styles of every localised label (setGlobalProvider); without one, the kit label's.
    static ui::StyleClass& globalStyles();
    const ui::StyleClass& styleClass() const override { return globalStyles(); }

    // The runtime's wall-clock timers for the cache and the delayed show; both must outlive
    // their use. The cache starts empty.
    static void setTimers(const IClock& clock, std::shared_ptr<WallClockTimers> timers);
    // No timers: nothing expires, labels show at once. The cache starts empty.
    static void resetTimers();
    // The translations cached now.
    static std::size_t cachedTranslations();

private:
    void showTranslation();
    void show();
    void cancelShow();

    std::shared_ptr<Translation> translation_;
    std::vector<Value> data_;
    bool unlocalizedWarning_ = true;
    std::string id_;
    WallClockTimers::Id pendingShow_ = 0;
    std::weak_ptr<WallClockTimers> showTimers_;
};

}  // namespace lumi
