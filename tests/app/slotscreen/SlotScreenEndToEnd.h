#pragma once

// The game seated at a slot machine over the local game server: the fixture of the slot
// screen's end-to-end runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/view/ViewLayerManager.h"
#include "platform/texture/PixelBuffer.h"
#include "server/processes/PlaySlots.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "support/GameEndToEnd.h"

namespace lumi::testing {

class SlotScreenEndToEndTest : public GameEndToEndTest {
protected:
    static constexpr int32_t kDemoMachine = 100;

    std::shared_ptr<SlotsTemplateView> slotScreen() {
        auto game = injector().get<ViewLayerManager>()->getLayer("game");
        for (int i = 0; game && i < game->numChildren(); ++i) {
            if (auto screen = std::dynamic_pointer_cast<SlotsTemplateView>(game->getChildAt(i))) return screen;
        }
        return nullptr;
    }
    // The first session's player data, then the play step for the machine until its screen
    // has loaded or failed; the screen.
    std::shared_ptr<SlotsTemplateView> seat(int32_t specId = kDemoMachine) {
        if (!runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
            return nullptr;
        injector().get<ViewLayerManager>()->layerAddChild("hidden", std::make_shared<PlaySlots>(specId, -1));
        runUntil([&] {
            auto screen = slotScreen();
            return screen && (screen->isLoaded() || screen->tornDown());
        });
        return slotScreen();
    }
};

// The rectangle of a frame, as a picture of its own.
inline PixelBuffer cropped(const PixelBuffer& frame, int x, int y, int width, int height) {
    PixelBuffer part(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) part.setPixel(column, row, frame.pixel(x + column, y + row));
    }
    return part;
}

}  // namespace lumi::testing
