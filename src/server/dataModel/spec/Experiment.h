#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// A running experiment of the static data: its name, its variants and the accounts it is
// meant for. A player's variant arrives as a tag, PREFIX + experiment + "." + variant
// ("exp.store_layout.Grid"); the class-wide lookups read such tag lists.
class Experiment : public BaseSpec {
    LUMI_RECORD(Experiment)

    static constexpr std::string_view PREFIX = "exp.";

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::vector<std::string>& variants() const { return variants_; }
    void setVariants(std::vector<std::string> variants);
    const std::optional<Date>& minUserCreatedDate() const { return minUserCreatedDate_; }
    void setMinUserCreatedDate(std::optional<Date> date);
    // PREFIX + name.
    std::string tagPrefix() const { return std::string(PREFIX) + name_; }

    // Whether one of the tags is exactly this full tag.
    static bool hasVariant(const std::vector<std::string>& tags, std::string_view tag);
    // What follows the last "." of the first tag of the experiment; none when no tag is.
    static std::optional<std::string> getVariant(const std::vector<std::string>& tags, std::string_view experimentName);
    // Removes every tag of the experiment; true when one was removed. The prefix includes the
    // closing ".", so the tags of an experiment whose name merely begins with this one stay.
    static bool removeVariant(std::vector<std::string>& tags, std::string_view experimentName);

private:
    std::string name_;
    std::vector<std::string> variants_;
    std::optional<Date> minUserCreatedDate_;
};

}  // namespace lumi
