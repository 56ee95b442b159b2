/*
 * Describes a login's application as two optional texts and fills them from one combined text.
 */
#include "server/dataModel/AppId.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& AppId::classInfo() {
    static const ClassInfo info = RecordClass<AppId>("dataModel.AppId")
                                      .field("product", &AppId::product)
                                      .field("network", &AppId::network)
                                      .build();
    return info;
}

// "slots:web:eu" gives product "slots" and network "web:eu". Both parts are cleared first, so a
// reused object keeps nothing from an earlier text.
void AppId::init(std::string_view text) {
    product.reset();
    network.reset();
    const std::size_t colon = text.find(':');
    if (text.empty() || colon == std::string_view::npos) return;
    product = std::string(text.substr(0, colon));
    // "slots:" gives a network that is set but empty, not an unset one.
    network = std::string(text.substr(colon + 1));
}

}  // namespace lumi
