#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "screen/view/LayoutSubView.h"

namespace lumi {

class DisplayObject;
class IOdometer;
class Texture;
struct MyTournamentsRowData;

namespace ui {
class ImageLoader;
}

// One result row of the my-tournaments pop-up, built from the pop-up's "Row_layout": the
// machine's icon, the place (an icon for places 1 to 4, else the number), the prize, and the
// refund mark. Textures come from the pop-up's bundles.
class MyTournamentsRow : public LayoutSubView {
public:
    using Textures = std::function<std::shared_ptr<Texture>(std::string_view)>;
    static constexpr int REFUND_ICON = 4;

    explicit MyTournamentsRow(Textures textures);

    // Shows the result; none hides the row.
    void display(const MyTournamentsRowData* data);

    const std::shared_ptr<ui::ImageLoader>& gameIcon() const { return gameIcon_; }
    const std::shared_ptr<ui::ImageLoader>& rankBkg() const { return rankBkg_; }
    const std::shared_ptr<IOdometer>& place() const { return place_; }
    const std::shared_ptr<IOdometer>& prize() const { return prize_; }
    const std::shared_ptr<DisplayObject>& refund() const { return refund_; }

protected:
    // Takes the row's controls from the built layout.
    void onLoad() override;

private:
    Textures textures_;
    std::shared_ptr<ui::ImageLoader> gameIcon_;
    std::shared_ptr<ui::ImageLoader> rankBkg_;
    std::shared_ptr<IOdometer> place_;
    std::shared_ptr<IOdometer> prize_;
    std::shared_ptr<DisplayObject> refund_;
};

}  // namespace lumi
