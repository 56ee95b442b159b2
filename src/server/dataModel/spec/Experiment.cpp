/*
 * Keeps an experiment's settings and looks up or removes its variants in lists of player tags. The
 * setters ignore an equal value and otherwise store the new one before they notify listeners. The
 * static lookups need no Experiment object; getVariant and removeVariant share one prefix, so they
 * agree on which tags belong to an experiment.
 */
#include "server/dataModel/spec/Experiment.h"

#include <algorithm>

#include "core/record/RecordClass.h"
#include "platform/event/PropertyChangeEvent.h"

namespace lumi {
namespace {

// Ends in a dot, unlike tagPrefix: "store_layout" gives "exp.store_layout.", which
// "exp.store_layout2.Grid" does not start with.
std::string experimentPrefix(std::string_view experimentName) {
    return std::string(Experiment::PREFIX) + std::string(experimentName) + ".";
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

const ClassInfo& Experiment::classInfo() {
    static const ClassInfo info = RecordClass<Experiment>("dataModel.spec.Experiment")
                                      .extends<BaseSpec>()
                                      .accessor("name", &Experiment::name, &Experiment::setName)
                                      .accessor("variants", &Experiment::variants, &Experiment::setVariants)
                                      .accessor("minUserCreatedDate", &Experiment::minUserCreatedDate,
                                                &Experiment::setMinUserCreatedDate)
                                      .readOnly("tagPrefix", &Experiment::tagPrefix)
                                      .build();
    return info;
}

void Experiment::setName(std::string name) {
    if (name == name_) return;
    PropertyChangeEvent change("name", Value(name_), Value(name));
    name_ = std::move(name);
    dispatchEvent(change);
}

void Experiment::setVariants(std::vector<std::string> variants) {
    if (variants == variants_) return;
    using Codec = ValueCodec<std::vector<std::string>>;
    // Both lists are turned into values before `variants` is moved from.
    PropertyChangeEvent change("variants", Codec::toValue(variants_), Codec::toValue(variants));
    variants_ = std::move(variants);
    dispatchEvent(change);
}

void Experiment::setMinUserCreatedDate(std::optional<Date> date) {
    if (date == minUserCreatedDate_) return;
    using Codec = ValueCodec<std::optional<Date>>;
    PropertyChangeEvent change("minUserCreatedDate", Codec::toValue(minUserCreatedDate_), Codec::toValue(date));
    minUserCreatedDate_ = date;
    dispatchEvent(change);
}

bool Experiment::hasVariant(const std::vector<std::string>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::optional<std::string> Experiment::getVariant(const std::vector<std::string>& tags,
                                                  std::string_view experimentName) {
    const std::string prefix = experimentPrefix(experimentName);
    for (const std::string& tag : tags) {
        if (!startsWith(tag, prefix)) continue;
        // In "exp.store_layout.Grid" the last dot is at index 16, so the text from 17 on, "Grid",
        // is returned. The matched prefix guarantees a dot; a tag that ends right after the prefix
        // gives an empty text, not none.
        return tag.substr(tag.rfind('.') + 1);
    }
    return std::nullopt;
}

bool Experiment::removeVariant(std::vector<std::string>& tags, std::string_view experimentName) {
    const std::string prefix = experimentPrefix(experimentName);
    return std::erase_if(tags, [&](const std::string& tag) { return startsWith(tag, prefix); }) > 0;
}

}  // namespace lumi
