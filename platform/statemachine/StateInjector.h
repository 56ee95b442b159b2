#pragma once

#include <memory>

#include "platform/statemachine/StateDecoder.h"
#include "platform/statemachine/StateMachine.h"

namespace lumi {

// Builds a machine from a decoder: adds the decoded states and stands the machine in the
// initial one. No phase fires for it, so listeners bound afterwards see no entered call for
// the state the machine starts in. Used once and let go.
class StateInjector {
public:
    explicit StateInjector(std::shared_ptr<StateDecoder> decoder) : decoder_(std::move(decoder)) {}

    // All or nothing: raises StateDecodeError (after writing it to the machine's logger) when
    // the decoder raises, or when the states are unusable: an empty entry, a nameless state, a
    // name given twice or already in the machine, no initial state or more than one. The
    // machine is then as it was.
    void inject(StateMachine& machine);

private:
    std::shared_ptr<StateDecoder> decoder_;
};

}  // namespace lumi
