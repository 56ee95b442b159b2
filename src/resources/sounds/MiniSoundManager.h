#pragma once

#include <memory>

#include "platform/value/Value.h"
#include "resources/sounds/BaseSoundManager.h"

namespace lumi {

namespace sounds {
class ISoundItemSource;
}

// The sound manager of one screen, sub-view or of the lobby music: filled from its owner's
// sound documents and bundles, dropped with its owner through the global manager.
class MiniSoundManager : public sounds::BaseSoundManager {
public:
    using sounds::BaseSoundManager::BaseSoundManager;

    // Maps one sound document (the value under "sound") and merges it by id. Every text read
    // from a text has its {name} tokens replaced by the context's values; ids and texts drawn
    // from a list stay as written. The context becomes the manager's context.
    void loadSoundListFromData(const Value& data, const Value& context);
    // Every effect and every music track, at once and without fades.
    void stopAllSounds() { stopEverythingNow(); }
    bool silenced() const { return silenced_; }
    // While on, effect plays answer their name without playing and no music or background
    // effect starts; stops, fades, volumes and mutes work as usual.
    void setSilenced(bool on) { silenced_ = on; }
    // Declares every sound-list and music-list entry as a low-priority sound item of the
    // bundle, named by its id.
    void addSoundsToResourceBundle(sounds::ISoundItemSource& bundle) const;

    // The {name} replacement of one text: a token the context lacks stays as written.
    static std::string substitute(std::string_view text, const Value& context);

protected:
    bool isSilenced() const override { return silenced_; }

private:
    bool silenced_ = false;
};

}  // namespace lumi
