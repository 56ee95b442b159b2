#pragma once

#include "resources/resources/ResourceType.h"

namespace lumi {

// The resource types of this library, by the names their package gives them.
struct ResourceTypes {
    static const ResourceType& json();
    static const ResourceType& xml();
    static const ResourceType& dataBundle();
    static const ResourceType& soundBundle();
    static const ResourceType& sound();
    static const ResourceType& data();
    static const ResourceType& binaryData();
    static const ResourceType& texture();
    static const ResourceType& textureAtlas();
    static const ResourceType& bitmapFont();
    static const ResourceType& bitmapData();
};

}  // namespace lumi
