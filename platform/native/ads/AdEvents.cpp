/*
 * Builds the JSON text an ad event carries, from an object with the placement as its one key.
 */
#include "platform/native/ads/AdEvents.h"

#include "platform/native/common/NativeJson.h"
#include "platform/value/Object.h"

namespace lumi {

std::string AdEvents::data(std::string_view placement) {
    auto body = Object::make();
    body->set("placement_name", placement);
    return NativeJson::text(body);
}

}  // namespace lumi
