#pragma once

#include <memory>
#include <optional>

#include "core/dataModel/ProductInfo.h"

namespace lumi {

class DisplayObject;
class IOdometer;
class IPackageUtil;
class Injector;
class PackageSpec;
class PlayerModel;
class TextField;
namespace ui {
class Button;
class Label;
}  // namespace ui

// One product of a selling screen bound to controls of the screen's layout: its owner makes
// it, injects it, assigns the controls (only the buy button and the price odometer are
// required) and gives it a product and its package; commitData fills the controls from them.
class StoreRow {
public:
    void inject(Injector& in);

    std::shared_ptr<ui::Button> buyButton;
    // A second touch area that buys the same product.
    std::shared_ptr<ui::Button> secondaryButton;
    // The price.
    std::shared_ptr<IOdometer> buyButtonLabel;
    // Held for the screen; commitData leaves it as it is.
    std::shared_ptr<ui::Label> bonusLabel;
    // The chips (or bank chips) the purchase grants.
    std::shared_ptr<IOdometer> chipAfterLabel;
    // The magnitude word of the granted amount, in capitals; only with chipAfterLabel.
    std::shared_ptr<DisplayObject> chipMagnitudeLabel;
    // The amount before a sale, shown only when it differs.
    std::shared_ptr<IOdometer> chipBeforeLabel;

    std::optional<ProductInfo> productInfo;
    std::shared_ptr<PackageSpec> packageSpec;

    // The price, the granted amounts and the buttons from the product and its package; without
    // either, buttons and price hidden and the amounts cleared.
    void commitData();

    // Both amounts as the package's currency gives them ("CHIPS": what a purchase grants now
    // and the base; "BANK": the bank's chips and 0; anything else 0 and 0).
    struct Amounts {
        double after = 0;
        double before = 0;
    };
    Amounts amounts() const;

private:
    void showAfter(double after);

    std::weak_ptr<PlayerModel> player_;
    std::shared_ptr<IPackageUtil> packageUtil_;
};

}  // namespace lumi
