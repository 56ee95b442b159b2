#pragma once

#include <cstdint>

#include "core/controller/Counter.h"

namespace lumi {

// Usage statistics as the components that record them see the service: samples go into one
// queue that the service posts to the game server. The counters that components record by name
// are here too.
//
// instance() is the statistics service constructed last that still lives, for components
// that are not injected; none before one exists.
class IStatsController {
public:
    virtual ~IStatsController();

    static IStatsController* instance();

    // Queues one sample. The value loses its fraction and wraps to 32 bits; the time is a
    // wall-clock time in milliseconds since the Unix epoch, 0 meaning now. A "Load" or "Funnel"
    // sample is reported at once, with the device description when `first` is set. The sample
    // rate reaches the server as given.
    virtual void event(const Counter& counter, double value = 1, double time = 0, bool first = false,
                       double sampleRate = 0) = 0;
    // Milliseconds from the start time to now, never below 0.
    virtual double elapsedSinceLaunch() const = 0;
    // The start time of sample times, in milliseconds since the Unix epoch.
    virtual void setStartTime(double startTimeMs) = 0;
    // The last measured network latency, in milliseconds.
    virtual double latency() const = 0;

    inline static const Counter FUNNEL_STATS_INITIALIZED{"Funnel", "ftue", "stats_initialized"};
    inline static const Counter LOAD_FUNNEL_STATIC_DATA{"Load", "funnel", "static_data", std::nullopt, "timer"};
    inline static const Counter LOAD_FUNNEL_LOGIN{"Load", "funnel", "login", std::nullopt, "timer"};
    inline static const Counter LOAD_FUNNEL_PLAYER_DATA{"Load", "funnel", "player_data", std::nullopt, "timer"};
    inline static const Counter LOAD_FUNNEL_SHOW_LOBBY{"Load", "funnel", "show_lobby", std::nullopt, "timer"};
    inline static const Counter FUNNEL_SHOW_LOBBY{"Funnel", "ftue", "show_lobby"};
    inline static const Counter FUNNEL_SIT_COMPLETE{"Funnel", "ftue", "sit_complete"};
    inline static const Counter FUNNEL_PLAY_START{"Funnel", "ftue", "play_start"};
    inline static const Counter FUNNEL_PLAY_END{"Funnel", "ftue", "play_end"};
    inline static const Counter FUNNEL_FTUE_SPINS_END{"Funnel", "ftue", "spins_complete"};
    inline static const Counter FUNNEL_LOBBY_SLIDE{"Funnel", "ftue", "lobby_slide"};
    inline static const Counter FUNNEL_CARD_CLICKED{"Funnel", "ftue", "card_clicked"};
    inline static const Counter FUNNEL_AUTOPLAY_ENABLED{"Slots", "autoplay", "enabled"};
    inline static const Counter FUNNEL_AUTOPLAY_DISABLED{"Slots", "autoplay", "disabled"};
    inline static const Counter FUNNEL_SPIN_DURATION{"Slots", "spin_duration"};
    inline static const Counter AD_SHOWN{"Ads", "shown"};
    inline static const Counter LATENCY{"Client", "latency"};
    inline static const Counter SCREEN_DIMENSIONS{"Client", "screen_dimensions"};
    inline static const Counter DEVICE_PROFILE{"Client", "device_profile"};

protected:
    IStatsController();
    IStatsController(const IStatsController&) = delete;
    IStatsController& operator=(const IStatsController&) = delete;
};

}  // namespace lumi
