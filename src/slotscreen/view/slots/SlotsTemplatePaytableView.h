#pragma once

#include <cstdint>
#include <memory>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class IGameSpecs;
class SlotMachineSpec;
class SlotsTemplatePaytablePageView;

// The help pop-up of a slot machine: the frame of the bundle "Paytable" (its layout
// "Paytable_layout": the group "HelpPages", the buttons "CloseButton", "ExitButton",
// "LeftArrowButton" and "RightArrowButton") around the strip of the machine's help pages.
//
// The pages come from the first of the paytable's bundles that holds "HelpPages_layout": its
// own bundle first, then the dependencies its creator added (the slot screen adds its theme's).
// Without one the frame shows without pages, and page and arrows do nothing.
class SlotsTemplatePaytableView : public BaseLayoutView {
public:
    static constexpr const char* NAME = "Paytable";
    // The control bar hosts it under this name.
    static constexpr const char* SCREEN_NAME = NAME;
    static constexpr const char* LAYOUT_NAME = "Paytable_layout";
    static constexpr const char* HELP_PAGES = "HelpPages";
    static constexpr const char* HELP_PAGES_LAYOUT = "HelpPages_layout";

    explicit SlotsTemplatePaytableView(int32_t specId);
    ~SlotsTemplatePaytableView() override;

    void inject(Injector& in) override;
    // The machine's spec from the store, unless one was set.
    void postConstruct() override;

    int32_t specId() const { return specId_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    void setSpec(std::shared_ptr<SlotMachineSpec> spec) { spec_ = std::move(spec); }
    const std::shared_ptr<SlotsTemplatePaytablePageView>& pageView() const { return pageView_; }

    // The strip's page; writing shows that page at once. 0 without pages.
    int32_t page() const;
    void setPage(int32_t page);
    void onLeftArrow();
    void onRightArrow();

protected:
    void layoutComplete() override;

private:
    void buildPages();

    int32_t specId_;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<SlotsTemplatePaytablePageView> pageView_;
};

}  // namespace lumi
