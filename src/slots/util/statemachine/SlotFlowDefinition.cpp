/*
 * Turns the embedded text into a definition, reporting both a syntax error, with its line, and a
 * list or plain value at the top as StateDecodeError, like the decoder's own faults.
 */
#include "slots/util/statemachine/SlotFlowDefinition.h"

#include <string>

#include "platform/json/JsonReader.h"
#include "platform/statemachine/StateDecodeError.h"

namespace lumi {

Value SlotFlowDefinition::parse() {
    json::ParseResult parsed = json::parse(text());
    if (!parsed.ok()) {
        throw StateDecodeError("The slot flow's definition is not JSON: " + parsed.error->message + " (line " +
                               std::to_string(parsed.error->line) + ")");
    }
    if (!parsed.value.asObject()) throw StateDecodeError("The slot flow's definition is not a JSON object");
    return parsed.value;
}

}  // namespace lumi
