/*
 * Describes a theme's fields on top of those of BaseTheme, finds a theme in the spec store by its
 * code name, and builds the keys of its translated texts.
 */
#include "server/dataModel/spec/Theme.h"

#include "core/record/RecordClass.h"
#include "server/dataModel/spec/IGameSpecs.h"

namespace lumi {

const ClassInfo& Theme::classInfo() {
    static const ClassInfo info = RecordClass<Theme>("dataModel.spec.Theme")
                                      .extends<BaseTheme>()
                                      .field("travelTitle", &Theme::travelTitle)
                                      .field("travelDescription", &Theme::travelDescription)
                                      .field("categoryDescription", &Theme::categoryDescription)
                                      .field("theme", &Theme::theme)
                                      .field("travelTextColor", &Theme::travelTextColor)
                                      .field("botProfileId", &Theme::botProfileId)
                                      .build();
    return info;
}

// Walks the themes in ascending id order, so the lowest id wins when two share a code name. Asking
// for the whole type makes the store map every theme, not just the one wanted.
std::shared_ptr<Theme> Theme::getByName(std::string_view name, IGameSpecs& gameSpecs) {
    const std::optional<IGameSpecs::SpecMap> themes = gameSpecs.getSpecs("Theme");
    if (!themes) return nullptr;
    for (const auto& [id, spec] : *themes) {
        // The cast gives null for an empty entry or a record of another class, which the next line
        // passes over.
        auto found = std::dynamic_pointer_cast<Theme>(spec);
        if (found && found->codeName == name) return found;
    }
    return nullptr;
}

std::string Theme::name() const { return theme ? theme->get() : std::string(); }

// For id 12 and the field "travelTitle" the key is "12_travelTitle".
std::string Theme::generateKey(std::string_view fieldName) const {
    return std::to_string(id()) + "_" + std::string(fieldName);
}

}  // namespace lumi
