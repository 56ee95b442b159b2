#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/device/MasterVolume.h"
#include "platform/event/Connection.h"

namespace lumi {

class Application;
class IAudioBackend;
class Mixer;

// Where the game's sound goes. A game in a window plays through the sound device; offscreen,
// muted by the launch, or where no device opens, its mixer writes into the null backend, which
// plays into nothing, so the game runs exactly the same, only silently. A device that does not
// open is one line on the console, nothing more. The mixer follows the device's master volume.
class GameAudio {
public:
    // Opens the sound device: none, with the reason in `error`, when there is none.
    using DeviceOpener = std::function<std::unique_ptr<IAudioBackend>(std::string* error)>;

    struct Settings {
        // Whether the game shows a window; offscreen it never opens the device.
        bool windowed = false;
        // The launch asked for silence.
        bool mute = false;
        // None: SDL's audio output.
        DeviceOpener openDevice;
        // Where the line about a device that did not open goes; none: the standard error.
        std::function<void(const std::string&)> report;
    };

    explicit GameAudio(Settings settings);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    // Whether the mixer plays through the sound device (else into the null backend).
    bool onDevice() const { return onDevice_; }
    // The device's master volume, which the mixer follows.
    MasterVolume& masterVolume() { return masterVolume_; }

    // Mixes once a frame, after the frame's tweens, so that fades set this frame are heard in
    // it. It runs with the display list's frame: in the background, when the game stops its
    // clocks, its sounds stop where they are too, and go on when it comes back.
    void attach(Application& app);

private:
    MasterVolume masterVolume_;
    std::shared_ptr<Mixer> mixer_;
    bool onDevice_ = false;
    Connection step_;
};

}  // namespace lumi
