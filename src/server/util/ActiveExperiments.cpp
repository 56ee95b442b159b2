/*
 * Looks up the value that belongs to the player's variant of an experiment.
 */
#include "server/util/ActiveExperiments.h"

#include <string>

#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/Experiment.h"

namespace lumi {

Value ActiveExperiments::getVariantValue(const std::vector<std::string>& tags, std::string_view experiment,
                                         const Value& dictionary, const Value& defaultValue) {
    const std::optional<std::string> variant = Experiment::getVariant(tags, experiment);
    if (!variant || variant->empty() || dictionary.isNullish()) return defaultValue;
    // For "store_values" and variant "v2" the key is the prefix followed by "store_values.v2".
    const std::string key = std::string(Experiment::PREFIX) + std::string(experiment) + "." + *variant;
    if (auto object = dictionary.asObject()) {
        if (const Value* found = object->find(key)) return *found;
    } else if (auto dict = dictionary.asDictionary()) {
        // Asking has() first keeps a stored null apart from a missing key, which gives the
        // default.
        if (dict->has(Value(key))) return dict->get(Value(key));
    }
    return defaultValue;
}

}  // namespace lumi
