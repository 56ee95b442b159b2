#pragma once

#include <memory>

#include "controls/layout/extensions/IFactory.h"
#include "platform/ui/TextRenderer.h"

namespace lumi {

// A factory whose things are text renderers: what labels and buttons take for their text.
class TextRendererFactory : public IFactory {
public:
    std::shared_ptr<void> create() const final { return createRenderer(); }
    virtual std::shared_ptr<ui::TextRenderer> createRenderer() const = 0;
    // The kit's factory function over this object, which it keeps alive.
    static ui::TextRenderer::Factory functionOf(std::shared_ptr<const TextRendererFactory> factory) {
        if (!factory) return nullptr;
        return [factory = std::move(factory)] { return factory->createRenderer(); };
    }
};

}  // namespace lumi
