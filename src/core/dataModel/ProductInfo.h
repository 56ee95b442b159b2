#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace lumi {

// One product as the store offers it on the device: what it buys (the package's currency),
// its price text and US dollar price from the catalogue's tier, the catalogue's banner text,
// the package's spec id and whether the chip store lists it. Only the product store service
// makes these.
class ProductInfo {
public:
    std::string itemType;
    std::string staticBonus;
    std::string price;
    double rawPrice = std::nan("");
    double rawPriceUSD = std::nan("");
    std::optional<std::string> dealBanner;
    int32_t specId = 0;
    bool display = true;
    bool bestOfferDeal = false;
    bool mostPopularDeal = false;

    void initialize(std::string itemType, std::string displayPrice, double rawPrice, double rawPriceUSD,
                    std::optional<std::string> bannerText, int32_t specId, bool display) {
        this->itemType = std::move(itemType);
        this->price = std::move(displayPrice);
        this->rawPrice = rawPrice;
        this->rawPriceUSD = rawPriceUSD;
        this->dealBanner = std::move(bannerText);
        this->specId = specId;
        this->display = display;
    }

    void setBonusPercentage(std::string value) { bonusPercentage_ = std::move(value); }

private:
    std::string bonusPercentage_;
};

}  // namespace lumi
