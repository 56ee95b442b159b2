/*
 * Builds the paged list of game cards and keeps everything that depends on its geometry in step:
 * page padding, arrow positions and the scroll position measured in card slots. The list picks a
 * renderer for each data item by page type, and the renderers take their size from the lobby.
 * Callbacks stored in the list and the indicator hold the lobby weakly, since the lobby owns both
 * and strong captures would form a cycle. The sub-lobby backdrops are faded here as well,
 * independently of the list.
 */
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "core/util/DeviceProfile.h"
#include "lobby/dataModel/LobbyPageData.h"
#include "lobby/view/lobby/Page.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/display/Image.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"
#include "platform/value/Object.h"

// The lobby's list, its page layout, arrows and page indicator, and the sub-lobby backdrops.

namespace lumi {

bool LobbyView::webProfile() {
    // Without a current profile the answer is false, so the arrows stay hidden and the list does
    // not snap to pages.
    const DeviceProfile* profile = DeviceProfile::current();
    return profile && profile->isWeb();
}

void LobbyView::takeArrows() {
    leftButton_ = getControl("LeftButton");
    rightButton_ = getControl("RightButton");
    if (leftButton_) leftButton_->setVisible(false);
    if (rightButton_) rightButton_->setVisible(webProfile());
}

void LobbyView::buildList() {
    const auto group = getLayoutGroup("List");
    // Without the group there is no list, and the page indicator is not fetched either.
    if (!group) return;
    const bool web = webProfile();
    list_ = std::make_shared<ui::List>();
    list_->setSize(group->width(), group->height());
    list_->setClipContent(false);
    list_->setIsSelectable(false);
    list_->setDecelerationRate(0.99);
    list_->setInteractionMode(ui::ScrollInteractionMode::Touch);
    list_->setScrollBarDisplayMode(ui::ScrollBarDisplayMode::None);
    list_->setHorizontalScrollPolicy(ui::ScrollPolicy::On);
    list_->setVerticalScrollPolicy(ui::ScrollPolicy::Off);
    list_->setSnapToPages(web);
    list_->setPageHeight(group->height());
    std::weak_ptr<LobbyView> self = std::static_pointer_cast<LobbyView>(sharedFromThis());
    if (const auto types = pages_.asObject()) {
        for (const auto& [key, value] : types->members()) {
            const std::string type(key.view());
            list_->setItemRendererFactoryWithID(type, [type, self] {
                auto renderer = std::make_shared<Page>(self, type);
                // A page is as wide as the page width and as high as the list.
                if (auto lobby = self.lock(); lobby && lobby->list_) {
                    // Read when the renderer is made, not when the factory is registered, so a
                    // page width changed in between applies to renderers made later.
                    renderer->setSize(lobby->pageWidth_, lobby->list_->height());
                }
                return renderer;
            });
        }
    }
    // The returned text must equal one of the IDs registered above, that is, a key of "Pages". An
    // item that is not page data gives an empty ID.
    list_->setFactoryIDFunction([](const Value& item, int) {
        const auto page = item.asHost<LobbyPageData>();
        return page ? page->_type : std::string();
    });
    group->addChild(list_);
    // Must follow the creation of list_: setPageWidth() called earlier only stores the width, and
    // this call applies it.
    setPageWidth(pageWidth_);

    pageIndicator_ = getControlAs<ui::PageIndicator>("PageIndicator");
    if (pageIndicator_) {
        std::weak_ptr<LobbyView> weak = self;
        auto dot = [weak](const char* texture) -> ui::PageIndicator::SymbolFactory {
            // Capturing the bare pointer is fine because both names passed below are string
            // literals, which live as long as the program.
            return [weak, texture]() -> std::shared_ptr<DisplayObject> {
                auto lobby = weak.lock();
                return lobby ? std::make_shared<Image>(lobby->getTexture(texture)) : nullptr;
            };
        };
        pageIndicator_->setNormalSymbolFactory(dot("Lobby_NavDot_Empty"));
        pageIndicator_->setSelectedSymbolFactory(dot("Lobby_NavDot_Filled"));
    }
    addListener(list_.get(), ui::Scroller::SCROLL, ListenerManager::eventListener([self](Event&) {
                    auto lobby = self.lock();
                    if (!lobby || !lobby->list_) return;
                    // The cast avoids integer division. With 1200 and 3 a slot is 400 wide, so
                    // scroll position 0 gives 600 / 400 = 1.5, the middle of the second card, and
                    // 1200 gives 4.5. With 880 and 2, position 0 gives 1. The field keeps its
                    // initial 0 until the first scroll event.
                    const double slot = static_cast<double>(lobby->pageWidth_) / lobby->itemsPerPage_;
                    lobby->horizontalScrollPosition_ =
                        (lobby->list_->horizontalScrollPosition() + lobby->pageWidth_ / 2.0) / slot;
                }));
}

void LobbyView::setPageWidth(int width) {
    pageWidth_ = width;
    if (!list_) return;
    // The padding on both sides centres a page in the list. For a list 1500 wide and pages of 1200
    // the inset is 150; arrows 100 wide then get x = 200 on the left and 150 + 1200 - 50 = 1300 on
    // the right.
    const double inset = (list_->width() - width) / 2;
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->setGap(0);
    layout->setPaddingTop(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(inset);
    layout->setPaddingRight(inset);
    list_->setLayout(layout);
    list_->setPageWidth(width);
    if (pmx_) return;
    if (leftButton_) leftButton_->setX(inset + leftButton_->width() / 2);
    if (rightButton_) rightButton_->setX(inset + width - rightButton_->width() / 2);
}

void LobbyView::showLobby(std::string_view lobby) { fadeBackdrop(lobby, "OnFadeCurtainsIn"); }

void LobbyView::hideLobby(std::string_view lobby) { fadeBackdrop(lobby, "OnFadeCurtainsOut"); }

void LobbyView::fadeBackdrop(std::string_view lobby, std::string_view animation) {
    const auto& scheduler = viewProcessManager();
    for (const char* prefix : {"BKG_", "Drapes_"}) {
        const std::string name = prefix + std::string(lobby);
        const auto control = getControl(name);
        if (!control) continue;
        // Fading in and out share one ID per control, so a fade started while the opposite one
        // still runs replaces it rather than competing for the same control. For a lobby "X" the
        // IDs are "BKG_Xtween" and "Drapes_Xtween".
        const std::string tween = name + "tween";
        if (scheduler) scheduler->killTween(tween);
        auto played = playAnimation(animation, control);
        if (scheduler && played) scheduler->addTween(tween, played);
    }
}

}  // namespace lumi
