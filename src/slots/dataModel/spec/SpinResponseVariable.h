#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/record/Record.h"

namespace lumi {

class IContextValues;

// One server variable that a slot screen mirrors into a named value of its data context, with
// the triggers that decide when a refresh writes it.
class SpinResponseVariable : public Record {
    LUMI_RECORD(SpinResponseVariable)

    static constexpr std::string_view TRIGGER_DEFAULT = "default";
    static constexpr std::string_view TRIGGER_ONINIT = "oninit";
    static constexpr std::string_view TRIGGER_ONCHANGE = "onchange";
    static constexpr std::string_view TRIGGER_ONSAME = "onsame";
    static constexpr uint32_t TRIGGERFLAG_NONE = 0;
    static constexpr uint32_t TRIGGERFLAG_ONINIT = 2;
    static constexpr uint32_t TRIGGERFLAG_ONCHANGE = 4;
    static constexpr uint32_t TRIGGERFLAG_ONSAME = 8;
    static constexpr std::string_view REFRESHREASON_STATECHANGE = "onStateChange";
    static constexpr std::string_view REFRESHREASON_REELSSTOPPED = "onReelsStopped";
    static constexpr std::string_view REFRESHREASON_RESPONSERECEIVED = "onResponseReceived";

    // The variable's name in the server's machine state or answer.
    std::string serverVar;
    // The name of the context value written on the screen.
    std::string clientVar;
    double defaultValue = std::numeric_limits<double>::quiet_NaN();
    double currentValue = std::numeric_limits<double>::quiet_NaN();
    // The tokens "default", "oninit", "onchange" and "onsame", separated by "|".
    std::string triggerFlags;

    // Parses trigger text into the trigger bits: tokens in any case, blanks ignored; an empty
    // text and the token "default" mean on change alone, and "default" ends the parse.
    void setTriggerBitflags(std::string_view text);
    uint32_t triggerBits() const { return triggerBits_; }

    // Writes the current value into the screen's context when a trigger allows: on init while
    // never sent, on change, or on same. A write on init or on same runs the screen's readers
    // even for an unchanged value. The reason is for the caller's own records. False without a
    // screen (nothing changes then) or without a client name.
    bool refresh(IContextValues* screen, std::string_view reason = REFRESHREASON_REELSSTOPPED);

    // A variable with the same names, values and trigger text, its bits parsed from that text,
    // and a fresh history.
    std::shared_ptr<SpinResponseVariable> clone() const;

    double lastValue() const { return lastValue_; }
    double lastSentValue() const { return lastSentValue_; }
    bool sentBefore() const { return sentBefore_; }

private:
    double lastValue_ = std::numeric_limits<double>::quiet_NaN();
    double lastSentValue_ = std::numeric_limits<double>::quiet_NaN();
    bool sentBefore_ = false;
    uint32_t triggerBits_ = TRIGGERFLAG_NONE;
};

}  // namespace lumi
