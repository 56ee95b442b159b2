#pragma once

#include <memory>

#include "platform/value/Value.h"

namespace lumi::sounds {

class ISoundItemSource;

// The shared bundle the lobby music comes from, which outlives the lobby screen.
class ILobbyMusicSource {
public:
    virtual ~ILobbyMusicSource() = default;
    // One reference more on the bundle. Gives its sound items (none when the bundle is not
    // there) and sets `document` to its sound document (the value under "sound"; none when
    // absent).
    virtual std::shared_ptr<ISoundItemSource> acquire(Value& document) = 0;
    // Gives back the reference acquire took.
    virtual void release() = 0;
};

}  // namespace lumi::sounds
