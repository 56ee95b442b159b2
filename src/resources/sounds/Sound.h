#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/signals/BaseSignal.h"
#include "platform/audio/SoundTransform.h"
#include "platform/event/Connection.h"
#include "platform/tween/Tweenable.h"

namespace lumi {
class Animation;
class AudioStream;
class SoundBundleResource;
class SoundChannel;
class SoundResource;
class StreamConnection;
class Tween;
class TweenClock;
}  // namespace lumi

namespace lumi::sounds {

struct SoundServices;

// One playing sound of a sound manager: an effect, a music track or the background effect.
// Its data come from a decoded sound borrowed from a bundle, one it loads itself by url, an
// entry of a sound bundle, or an AAC stream for urls containing ".m4a". Its output volume is
// always manager level × per-sound level × fade level; fades move only the fade level.
//
// A sound is held by shared pointer (fades and notices hold it weakly). Once released (stop)
// it plays no more, and no fade step, load answer or end notice reaches it; a sound that is
// destroyed without being stopped is released then.
class Sound : public Tweenable, public std::enable_shared_from_this<Sound> {
public:
    using Handler = std::function<void(const std::shared_ptr<Sound>&)>;

    static constexpr std::string_view CATEGORY_ALL = "_ALL_";
    static constexpr std::string_view GAME_SOUND_CATEGORY = "game";
    // The loop count of endless play.
    static constexpr int32_t LOOP_FOREVER = 2147483647;
    static constexpr std::string_view STREAM_MARK = ".m4a";

    explicit Sound(std::shared_ptr<const SoundServices> services);
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    static bool isStreamUrl(std::string_view url) { return url.find(STREAM_MARK) != std::string_view::npos; }

    // Gets the data by url: a stream is ready at once (its url becomes the decorated address);
    // anything else is loaded as a sound resource that this sound then owns.
    void load(std::string_view url, Handler onLoadComplete, Handler onLoadFailed = {});
    // Borrows a decoded sound found in a bundle; ready at once.
    void loadFromResourceBundle(std::string_view url, std::shared_ptr<SoundResource> resource);
    // Uses the sound bundle's entry of that name; answers at once.
    void loadBundle(std::string_view url, std::shared_ptr<SoundBundleResource> bundle, Handler onLoadComplete,
                    Handler onLoadFailed = {});

    // Starts output from startTime (ms; streams always start at 0) with `loops` repetitions
    // after the first play. A decoded sound that gets no channel stays silent: isPlaying stays
    // off and no end notice comes.
    void play(double startTime = 0, int32_t loops = 0, Handler onComplete = {});
    void playFadeIn(double setVolume = 1, double startTime = 0, int32_t loops = 0, Handler onComplete = {},
                    double fadeInDuration = 1);

    void fadeInSound(double fadeInDuration = 1, double newVolume = 1);
    // The callback receives the sound when the fade ends; never when it is replaced or killed.
    void fadeOutSound(double fadeOutDuration = 1, double volume = 0, Handler callback = {});
    // End the running fade at its target, without its callback.
    void killFadeIn();
    void killFadeOut();

    // Stops output; a decoded sound keeps its position. A pending load answer is forgotten.
    void pause();
    // Plays from the kept position, else from the beginning.
    void resume(int32_t loops = 0, Handler onComplete = {});
    // Releases the sound, after a fade to silence over fadeOutTime when that is above 0, the
    // sound is playing and the stop is not immediate. From the call on, no end handler runs and a pending load never starts it.
    void stop(bool immediate = false);

    // Write: the manager level, applied at once. Read: the current output volume.
    double volume() const { return transform_.volume; }
    void setVolume(double volume);
    double trackVolume() const { return trackVolume_; }
    void setTrackVolume(double volume);
    // Stored only: applied at the next write of volume or trackVolume.
    double volumeSetting() const { return volumeSetting_; }
    void setVolumeSetting(double volume) { volumeSetting_ = volume; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& category() const { return category_; }
    void setCategory(std::string category) { category_ = std::move(category); }
    double fadeOutTime() const { return fadeOutTime_; }
    void setFadeOutTime(double seconds) { fadeOutTime_ = seconds; }
    bool unloadOnComplete() const { return unloadOnComplete_; }
    void setUnloadOnComplete(bool on) { unloadOnComplete_ = on; }
    const std::string& url() const { return url_; }
    bool isPlaying() const { return isPlaying_; }
    bool isReleased() const { return released_; }
    // Milliseconds where output stopped at the last pause of a decoded sound; -1 for none.
    double position() const { return position_; }
    SoundTransform soundTransform() const { return transform_; }

    // Fired with no arguments after the end handler, when the sound ends by itself.
    BaseSignal onCompleteSignal{"Sound_onCompleteSignal"};

    // Tweenable: the two fade slots.
    int tweenPropertyIndex(std::string_view name) const override;
    double tweenProperty(int index) const override;
    void setTweenProperty(int index, double value) override;

private:
    enum Slot : int { FADE_IN = 0, FADE_OUT = 1 };
    struct Fade {
        // The clock holds the tween (and, during a stop, the tween holds the sound).
        std::weak_ptr<Tween> tween;
        uint64_t serial = 0;
    };

    TweenClock& tweens() const;
    bool isStream() const { return isStreamUrl(url_); }
    void applyVolume();
    void startFade(Slot slot, double duration, double target, Handler onEnd);
    void endFade(Slot slot);
    void dropFades();
    void playStream(int32_t loops);
    void openStream();
    void watchChannel();
    void stopOutput();
    void endNotice();
    void release();
    void forgetLoadAnswers();

    std::shared_ptr<const SoundServices> services_;
    std::shared_ptr<StreamConnection> connection_;
    std::shared_ptr<AudioStream> netStream_;
    std::string url_;
    std::shared_ptr<SoundResource> soundResource_;
    bool ownsSoundResource_ = false;
    // A load by url was asked of the resource manager; its reference is given back on release.
    bool requested_ = false;
    std::string requestedUrl_;
    uint64_t loadSerial_ = 0;
    std::shared_ptr<SoundBundleResource> soundBundleResource_;
    std::shared_ptr<SoundChannel> soundChannel_;
    Connection channelWatch_;
    Connection connectionWatch_;
    std::string name_;
    std::string category_{CATEGORY_ALL};
    double volumeSetting_ = 1;
    double trackVolume_ = 1;
    double volume_ = 1;
    double position_ = -1;
    Handler onLoadComplete_;
    Handler onLoadFailed_;
    Handler onComplete_;
    bool unloadOnComplete_ = true;
    int32_t loopsRemaining_ = 0;
    bool isPlaying_ = false;
    double fadeOutTime_ = 0;
    Fade fades_[2];
    // The slot whose fade moves the level: the one started last.
    int fadeOwner_ = -1;
    uint64_t fadeSerial_ = 0;
    bool released_ = false;
    bool inEndNotice_ = false;
    SoundTransform transform_;
};

}  // namespace lumi::sounds
