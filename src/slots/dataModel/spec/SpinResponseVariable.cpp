/*
 * Decides, on each refresh, whether a server variable's current value is written to the screen's
 * context. Mapping fills only the trigger text; setTriggerBitflags must turn it into bits before
 * refresh can write anything. Each refresh then compares the current value with the one seen by
 * the refresh before and checks the outcome against those bits.
 */
#include "slots/dataModel/spec/SpinResponseVariable.h"

#include <cctype>

#include "core/record/RecordClass.h"
#include "core/view/IContextValues.h"

namespace lumi {

const ClassInfo& SpinResponseVariable::classInfo() {
    static const ClassInfo info = RecordClass<SpinResponseVariable>("dataModel.spec.SpinResponseVariable")
                                      .field("serverVar", &SpinResponseVariable::serverVar)
                                      .field("clientVar", &SpinResponseVariable::clientVar)
                                      .field("defaultValue", &SpinResponseVariable::defaultValue)
                                      .field("currentValue", &SpinResponseVariable::currentValue)
                                      .field("triggerFlags", &SpinResponseVariable::triggerFlags)
                                      .build();
    return info;
}

void SpinResponseVariable::setTriggerBitflags(std::string_view text) {
    // Starts from no bits, so a second call replaces the earlier triggers. "OnInit | OnSame" gives
    // 2 + 8 = 10; an unknown token adds nothing.
    triggerBits_ = TRIGGERFLAG_NONE;
    std::string plain;
    if (text.empty()) {
        plain = TRIGGER_DEFAULT;
    } else {
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    std::string_view rest = plain;
    while (true) {
        const std::size_t bar = rest.find('|');
        const std::string_view token = rest.substr(0, bar);
        if (token == TRIGGER_DEFAULT) {
            // Assigns instead of adding, so tokens before "default" are dropped too:
            // "oninit|default" gives 4.
            triggerBits_ = TRIGGERFLAG_ONCHANGE;
            return;
        }
        if (token == TRIGGER_ONINIT) triggerBits_ |= TRIGGERFLAG_ONINIT;
        else if (token == TRIGGER_ONCHANGE) triggerBits_ |= TRIGGERFLAG_ONCHANGE;
        else if (token == TRIGGER_ONSAME) triggerBits_ |= TRIGGERFLAG_ONSAME;
        if (bar == std::string_view::npos) return;
        rest.remove_prefix(bar + 1);
    }
}

bool SpinResponseVariable::refresh(IContextValues* screen, std::string_view /*reason*/) {
    if (!screen) return false;
    // NaN equals nothing, so the first refresh and every NaN value count as a change.
    const bool changed = !(currentValue == lastValue_);
    // Depends on a completed write, not on the first call, so it stays due until one succeeds.
    const bool onInit = !sentBefore_ && (triggerBits_ & TRIGGERFLAG_ONINIT);
    const bool onChange = changed && (triggerBits_ & TRIGGERFLAG_ONCHANGE);
    const bool onSame = !changed && (triggerBits_ & TRIGGERFLAG_ONSAME);
    // Moves on even when nothing is written below, so a change that no trigger allowed counts as
    // unchanged at the next refresh. lastSentValue_ follows only real writes.
    lastValue_ = currentValue;
    if (!(onInit || onChange || onSame) || clientVar.empty()) return false;
    screen->setContextValue(clientVar, Value(currentValue), onInit || onSame);
    lastSentValue_ = currentValue;
    sentBefore_ = true;
    return true;
}

std::shared_ptr<SpinResponseVariable> SpinResponseVariable::clone() const {
    auto copy = std::make_shared<SpinResponseVariable>();
    copy->serverVar = serverVar;
    copy->clientVar = clientVar;
    copy->defaultValue = defaultValue;
    copy->currentValue = currentValue;
    copy->triggerFlags = triggerFlags;
    // The bits are not a mapped field and copying the text does not set them, so without this call
    // the copy would never write.
    copy->setTriggerBitflags(triggerFlags);
    return copy;
}

}  // namespace lumi
