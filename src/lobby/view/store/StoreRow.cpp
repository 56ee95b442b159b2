/*
 * Turns a row's product and package into what its controls show. The owner sets productInfo and
 * packageSpec, then calls commitData, which either empties the row or takes the figures from
 * amounts and writes them, with showAfter handling the larger figure's optional magnitude word.
 * Controls may be missing from a layout, so each is tested before use. Nothing here watches for
 * changes: new data appears only after another commitData.
 */
#include "lobby/view/store/StoreRow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "controls/layout/extensions/NumberFormatter.h"
#include "core/service/IPackageUtil.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "platform/inject/Injector.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/BankData.h"
#include "server/model/PlayerModel.h"

namespace lumi {
namespace {

void setTextOf(DisplayObject& control, const std::string& text) {
    // A text control may be either of two unrelated kinds; a control of neither kind is left as it
    // is.
    if (auto* label = dynamic_cast<ui::Label*>(&control)) {
        label->setText(text);
    } else if (auto* field = dynamic_cast<TextField*>(&control)) {
        field->setText(text);
    }
}

std::string upper(std::string text) {
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF. The change is made byte by byte, so it suits single-byte letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// NaN and both infinities become 0, so the number controls are given finite values.
double finite(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

void StoreRow::inject(Injector& in) {
    std::shared_ptr<PlayerModel> player;
    // Held weakly, so the row does not keep the player model alive; amounts has to lock it at each
    // use.
    if (in.fill(player)) player_ = player;
    in.fill(packageUtil_);
}

StoreRow::Amounts StoreRow::amounts() const {
    Amounts out;
    if (!productInfo || !packageSpec) return out;
    const int32_t id = productInfo->specId;
    // For chips both figures come from the package service: the amount bought and the base amount.
    // For the bank only `after` is set, from the chips banked at this moment, and `before` keeps
    // its default. Another currency leaves both at their defaults.
    if (packageSpec->currency == "CHIPS") {
        if (packageUtil_) {
            out.after = finite(packageUtil_->computePurchaseAmount(id));
            out.before = finite(packageUtil_->getBaseAmount(id));
        }
    } else if (packageSpec->currency == "BANK") {
        const auto player = player_.lock();
        const auto& bank = player ? player->chipBank() : nullptr;
        out.after = bank ? finite(bank->chips) : 0;
    }
    return out;
}

void StoreRow::showAfter(double after) {
    if (!chipAfterLabel) return;
    if (!chipMagnitudeLabel) {
        // Without a magnitude label the whole number goes into the one label.
        chipAfterLabel->setValue(after);
        return;
    }
    NumberFormatter magnitude;
    magnitude.setAbbreviation(std::string(NumberFormatter::THOUSAND));
    magnitude.setUseLongSuffix(true);
    // The amount is split into a number and a word, shown in two controls that must be updated
    // together: the number alone is not the amount.
    const auto [quotient, word] = magnitude.split(after);
    chipAfterLabel->setValue(quotient);
    setTextOf(*chipMagnitudeLabel, upper(word));
}

void StoreRow::commitData() {
    // Both parts are needed: a product whose package was not found counts as not offered, and its
    // buttons are hidden so it cannot be pressed.
    const bool offered = productInfo && packageSpec;
    if (!offered) {
        if (buyButtonLabel) {
            // Reset as well as hidden, so the label does not keep the price of an earlier product.
            buyButtonLabel->setValue(0);
            buyButtonLabel->setVisible(false);
        }
        if (buyButton) buyButton->setVisible(false);
        if (secondaryButton) secondaryButton->setVisible(false);
        if (chipAfterLabel) chipAfterLabel->setValue(0);
        if (chipMagnitudeLabel) setTextOf(*chipMagnitudeLabel, "");
        return;
    }
    const Amounts amount = amounts();
    if (buyButtonLabel) {
        buyButtonLabel->setValue(finite(productInfo->rawPrice));
        buyButtonLabel->setVisible(true);
    }
    if (buyButton) buyButton->setVisible(true);
    if (secondaryButton) secondaryButton->setVisible(true);
    showAfter(amount.after);
    if (chipBeforeLabel) {
        chipBeforeLabel->setValue(amount.before);
        // The two figures are shown side by side only when they differ: 1000 before and 1500 after
        // shows the label, 1000 and 1000 hides it.
        chipBeforeLabel->setVisible(amount.before != amount.after);
    }
}

}  // namespace lumi
