/*
 * Reuses a wrapper the value already holds, or makes one around the value.
 */
#include "platform/statemachine/StatePayload.h"

namespace lumi {

std::shared_ptr<StatePayload> StatePayload::wrap(const Value& payload) {
    if (auto given = payload.asHost<StatePayload>()) return given;
    return std::make_shared<StatePayload>(payload);
}

}  // namespace lumi
