#pragma once

namespace lumi {

// The volume (0 to 1) and pan (-1 left, 0 centre, 1 right) of a channel or stream. Pan is
// linear: turning right lowers only the left side, and the reverse.
struct SoundTransform {
    double volume = 1;
    double pan = 0;

    double leftGain() const;
    double rightGain() const;
    bool operator==(const SoundTransform&) const = default;
};

}  // namespace lumi
