#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/util/i18n/ITranslationBundleProvider.h"
#include "core/util/i18n/Translation.h"
#include "server/dataModel/spec/BaseTheme.h"

namespace lumi {

class IGameSpecs;

// A theme with its travel texts. Its translatable texts live in the "Themes" translation
// bundle under keys made from the theme's id and the field's name.
class Theme : public BaseTheme, public ITranslationBundleProvider {
    LUMI_RECORD(Theme)

    static constexpr std::string_view TRANSLATION_BUNDLE_NAME = "Themes";

    // The first theme of the store whose codeName is the name; none when no theme has it.
    static std::shared_ptr<Theme> getByName(std::string_view name, IGameSpecs& gameSpecs);

    // The shown text of `theme`; empty while the theme has none.
    std::string name() const;
    std::string bundleName() const override { return std::string(TRANSLATION_BUNDLE_NAME); }
    // The id, "_" and the field name.
    std::string generateKey(std::string_view fieldName) const override;

    std::shared_ptr<Translation> travelTitle;
    std::shared_ptr<Translation> travelDescription;
    std::shared_ptr<Translation> categoryDescription;
    std::shared_ptr<Translation> theme;
    std::string travelTextColor;
    int32_t botProfileId = 0;
};

}  // namespace lumi
