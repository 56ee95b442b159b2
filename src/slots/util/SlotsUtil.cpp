/*
 * Finds slot machine specs, builds the request for one spec, and orders players by place. Spec
 * lookups keep only entries that really are SlotMachineSpec. Player ids are compared as digit
 * strings and never converted to integers, so ids of any length order correctly without overflow.
 */
#include "slots/util/SlotsUtil.h"

#include <cctype>
#include <optional>
#include <string>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {
namespace {

// The integer a decimal text begins with (after white space, with an optional sign), as its
// sign and its digits without leading zeros; none when it begins with no digit.
struct LeadingNumber {
    bool negative = false;
    // A view into the parsed text, which must outlive this struct.
    std::string_view digits;
};

std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    LeadingNumber number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) return std::nullopt;
    std::string_view digits = text.substr(start, i - start);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // "-0" becomes plain zero, so it compares equal to "0".
    if (digits == "0") number.negative = false;
    number.digits = digits;
    return number;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Without leading zeros the longer digit string is the larger number, and equal lengths compare as
// text. For -12 and -5 the magnitude is 1, negated to -1, so -12 comes first.
int compareNumbers(const LeadingNumber& a, const LeadingNumber& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    int magnitude = a.digits.size() != b.digits.size() ? (a.digits.size() < b.digits.size() ? -1 : 1)
                                                      : sign(a.digits.compare(b.digits));
    return a.negative ? -magnitude : magnitude;
}

}  // namespace

std::shared_ptr<SlotMachineSpec> SlotsUtil::getSlotsSpec(IGameSpecs& specs, int32_t specId) {
    return specs.getSpecAs<SlotMachineSpec>(SPEC_TYPE, specId);
}

// Searches only the startup data, one spec after another, and returns null when that data is
// absent or has no machine with this id.
std::shared_ptr<SlotMachineSpec> SlotsUtil::getStartupDataSlotsSpec(const IGameSpecs& specs, int32_t specId) {
    const auto startup = specs.startupData().asHost<StartupData>();
    if (!startup) return nullptr;
    for (const auto& spec : startup->slotSpecs)
        if (auto machine = std::dynamic_pointer_cast<SlotMachineSpec>(spec); machine && machine->id() == specId)
            return machine;
    return nullptr;
}

std::map<int32_t, std::shared_ptr<SlotMachineSpec>> SlotsUtil::getSlotsSpecs(IGameSpecs& specs) {
    std::map<int32_t, std::shared_ptr<SlotMachineSpec>> machines;
    if (const auto all = specs.getSpecs(SPEC_TYPE))
        for (const auto& [id, spec] : *all)
            if (auto machine = std::dynamic_pointer_cast<SlotMachineSpec>(spec)) machines[id] = machine;
    return machines;
}

// For spec 7 the result is an object whose "specs" holds the "type" and an "ids" array with just
// 7.
Value SlotsUtil::getSpecDataObj(int32_t specId) {
    auto request = Object::make();
    request->set("type", Value(std::string(SPEC_TYPE)));
    request->set("ids", Value(Array::make({Value(specId)})));
    auto data = Object::make();
    data->set("specs", Value(request));
    return Value(data);
}

// The lower place comes first, and ties go by player id. Ids that start with a number come before
// those that don't, and two without numbers compare as text. Only the leading number counts, so
// "12a" and "12b" give 0.
int SlotsUtil::comparePlaces(int32_t placeA, std::string_view playerIdA, int32_t placeB, std::string_view playerIdB) {
    if (placeA != placeB) return placeA < placeB ? -1 : 1;
    const auto a = leadingNumber(playerIdA);
    const auto b = leadingNumber(playerIdB);
    if (a && b) return compareNumbers(*a, *b);
    if (a || b) return a ? -1 : 1;
    return sign(playerIdA.compare(playerIdB));
}

}  // namespace lumi
